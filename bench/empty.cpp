// SPDX-License-Identifier: LicenseRef-proprietary

// The cheapest honest Qt program to compare with: a fixed-size window with a
// label and a combo box, ended after its first frame by the same rule.
#include "FirstFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstFrame firstFrame("Empty", &app);
    QWidget window;
    window.setObjectName(QStringLiteral("Empty"));
    window.setFixedSize(400, 297);
    auto *label = new QLabel(QStringLiteral("Месяц зачатия:"), &window);
    label->move(10, 10);
    auto *combo = new QComboBox(&window);
    combo->addItem(QStringLiteral("Январь"));
    combo->move(120, 8);
    window.show();
    return app.exec();
}
