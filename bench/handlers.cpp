// What each of the main window's handlers costs, repaint included.
#include "DropDownList.h"
#include "Fonts.h"
#include "Form1.h"

#include <QTest>

class bench_Handlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Fonts::load();
        m_form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&m_form));
        m_window = m_form.windowHandle();
    }

    void calculateFirstTab()
    {
        click("Image17");
        QBENCHMARK {
            click("Image1");
            repaint();
        }
    }

    void calculateSecondTab()
    {
        click("Image18");
        QBENCHMARK {
            click("Image1");
            repaint();
        }
        click("Image17");
    }

    void switchTabs()
    {
        QBENCHMARK {
            click("Image18");
            click("Image17");
            repaint();
        }
    }

    void chooseInAList()
    {
        auto *ages = m_form.findChild<DropDownList *>(QStringLiteral("Combo2"));
        int age = 0;
        QBENCHMARK {
            age = (age + 1) % ages->listCount();
            ages->setListIndex(age);
            repaint();
        }
    }

private:
    // What the handler left to redraw, drawn and flushed now: the window's
    // own partial repaint, as after any event.
    void repaint() { QCoreApplication::sendPostedEvents(&m_form, QEvent::UpdateRequest); }

    QPoint centreOf(const char *name) const
    {
        const auto *control = m_form.findChild<QWidget *>(QLatin1String(name));
        return control->mapTo(&m_form, control->rect().center());
    }
    void click(const char *name)
    {
        // A different spot each time: Qt drops a move to where the pointer is.
        m_nudge = (m_nudge + 1) % 3;
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(name) + QPoint(m_nudge, 0));
    }

    Form1 m_form;
    QWindow *m_window = nullptr;
    int m_nudge = 0;
};

QTEST_MAIN(bench_Handlers)
#include "handlers.moc"
