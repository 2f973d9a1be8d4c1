// SPDX-License-Identifier: LicenseRef-proprietary

// What each of the main window's handlers costs, repaint included.
#include "look/Look.h"
#include "tests/support/Controls.h"
#include "ui/MainWindow.h"
#include "widgets/ChoiceList.h"

#include <QTest>

class bench_Handlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Look::apply();
        m_window.load();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        m_handle = m_window.windowHandle();
    }

    void calculateFirstTab()
    {
        click("sexTab");
        QBENCHMARK
        {
            click("calculateButton");
            repaint();
        }
    }

    void calculateSecondTab()
    {
        click("monthsTab");
        QBENCHMARK
        {
            click("calculateButton");
            repaint();
        }
        click("sexTab");
    }

    void switchTabs()
    {
        QBENCHMARK
        {
            click("monthsTab");
            click("sexTab");
            repaint();
        }
    }

    void chooseInAList()
    {
        auto *ages = m_window.findChild<ChoiceList *>(QStringLiteral("ageList"));
        int age = 0;
        QBENCHMARK
        {
            age = (age + 1) % ages->count();
            ages->choose(age);
            repaint();
        }
    }

private:
    // What the handler left to redraw, drawn and flushed now: the window's
    // own partial repaint, as after any event.
    void repaint() { QCoreApplication::sendPostedEvents(&m_window, QEvent::UpdateRequest); }

    // Clicks a control, or a tab: "sexTab" or "monthsTab".
    void click(const char *name)
    {
        // A different spot each time: Qt drops a move to where the pointer is.
        m_nudge = (m_nudge + 1) % 3;
        QTest::mouseClick(m_handle, Qt::LeftButton, {},
                          Controls::centreOf(&m_window, name) + QPoint(m_nudge, 0));
    }

    MainWindow m_window;
    QWindow *m_handle = nullptr;
    int m_nudge = 0;
};

QTEST_MAIN(bench_Handlers)
#include "handlers.moc"
