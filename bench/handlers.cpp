// What each of the main window's handlers costs, repaint included.
#include "look/Look.h"
#include "ui/MainWindow.h"
#include "widgets/ChoiceList.h"

#include <QTabBar>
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
        QBENCHMARK {
            click("calculateButton");
            repaint();
        }
    }

    void calculateSecondTab()
    {
        click("monthsTab");
        QBENCHMARK {
            click("calculateButton");
            repaint();
        }
        click("sexTab");
    }

    void switchTabs()
    {
        QBENCHMARK {
            click("monthsTab");
            click("sexTab");
            repaint();
        }
    }

    void chooseInAList()
    {
        auto *ages = m_window.findChild<ChoiceList *>(QStringLiteral("ageList"));
        int age = 0;
        QBENCHMARK {
            age = (age + 1) % ages->count();
            ages->choose(age);
            repaint();
        }
    }

private:
    // What the handler left to redraw, drawn and flushed now: the window's
    // own partial repaint, as after any event.
    void repaint() { QCoreApplication::sendPostedEvents(&m_window, QEvent::UpdateRequest); }

    // A control's centre, or a tab's: "sexTab" or "monthsTab".
    QPoint centreOf(const char *name) const
    {
        const QLatin1String wanted(name);
        if (wanted == QLatin1String("sexTab") || wanted == QLatin1String("monthsTab")) {
            const auto *tabs = m_window.findChild<QTabBar *>(QStringLiteral("tabBar"));
            const int index = wanted == QLatin1String("sexTab") ? 0 : 1;
            return tabs->mapTo(&m_window, tabs->tabRect(index).center());
        }
        const auto *control = m_window.findChild<QWidget *>(wanted);
        return control->mapTo(&m_window, control->rect().center());
    }
    void click(const char *name)
    {
        // A different spot each time: Qt drops a move to where the pointer is.
        m_nudge = (m_nudge + 1) % 3;
        QTest::mouseClick(m_handle, Qt::LeftButton, {}, centreOf(name) + QPoint(m_nudge, 0));
    }

    MainWindow m_window;
    QWindow *m_handle = nullptr;
    int m_nudge = 0;
};

QTEST_MAIN(bench_Handlers)
#include "handlers.moc"
