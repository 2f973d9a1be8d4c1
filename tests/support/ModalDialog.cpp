// SPDX-License-Identifier: LicenseRef-proprietary

#include "tests/support/ModalDialog.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

bool ModalDialog::whileOpenWidget(const std::function<void()> &action,
                                  const std::function<bool(QWidget *)> &check)
{
    // Shared: with no dialog, the timer may fire after this returns.
    const auto checked = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [check, checked] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QPointer<QWidget> still = modal; // the check may close it
        if (QTest::qWaitForWindowExposed(modal))
            *checked = check(modal) && !QTest::currentTestFailed();
        if (still)
            still->close();
    });
    action();
    return *checked;
}
