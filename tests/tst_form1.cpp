/*
 * Drives the loaded main form through real mouse and key events and compares what it then shows
 * with the chart data. A helper struct loads the form, finds controls by object name and folds the
 * result picture, caption and text box into one string, so a single comparison covers the whole
 * answer. Tests pick entries in the two lists, press the picture that calculates or a tab header,
 * then read that string back. Picking an entry or changing tab clears the answer, so a calculation
 * has to be the last step before an answer is checked.
 */
#include "Chart.h"
#include "DropDownList.h"
#include "Form1.h"
#include "Label.h"
#include "ListBox.h"
#include "PictureBox.h"
#include "TextBox.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The loaded main window and the controls the tests look at, found by name.
struct Window
{
    // Load has to run first: it brings the form on screen, and the mouse helpers need the native
    // window handle that exists only then.
    Window()
    {
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    template<typename T>
    T *find(const char *name) const
    {
        // The search covers nested children and needs both type and object name to match. Since
        // qFatal ends the program, callers never receive null.
        T *control = form.findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

    PictureBox *picture(const char *name) const { return find<PictureBox>(name); }
    Label *label(const char *name) const { return find<Label>(name); }
    DropDownList *combo1() const { return find<DropDownList>("Combo1"); }
    DropDownList *combo2() const { return find<DropDownList>("Combo2"); }
    TextBox *text1() const { return find<TextBox>("Text1"); }
    short activeTab() const { return form.property("ActiveTab").value<short>(); }

    // Whether the visible control shows the very picture of the store.
    bool shows(const char *control, const char *store) const
    {
        const QPixmap &shown = picture(control)->picture();
        // Cache keys match only for pixmaps sharing the same data, so a look-alike image does not
        // count. Null pixmaps all have key 0, and without the null check an empty control would
        // match an empty store.
        return !shown.isNull() && shown.cacheKey() == picture(store)->picture().cacheKey();
    }

    QPoint centreOf(const QWidget *control) const
    {
        // Form coordinates are needed because presses go to the window, not to the control.
        return control->mapTo(&form, control->rect().center());
    }

    void press(const char *control, Qt::MouseButton button = Qt::LeftButton)
    {
        // The point is taken once, before the press, so the release lands on the same spot even if
        // the press handler changes the layout. Going through the window handle lets Qt pick the
        // widget under the point, as with a real click.
        const QPoint at = centreOf(picture(control));
        QTest::mousePress(form.windowHandle(), button, {}, at);
        QTest::mouseRelease(form.windowHandle(), button, {}, at);
    }

    void calculate() { press("Image1"); }
    void openFirstTab(Qt::MouseButton button = Qt::LeftButton) { press("Image17", button); }
    void openSecondTab(Qt::MouseButton button = Qt::LeftButton) { press("Image18", button); }

    // The result area as one comparable line.
    QString result() const
    {
        const char *picture = shows("Image13", "Image16")   ? "question"
                              : shows("Image13", "Image14") ? "girl"
                              : shows("Image13", "Image15") ? "boy"
                                                            : "other";
        // Text left in a hidden box is replaced by a fixed word, so it cannot affect a comparison.
        // The three-argument arg fills all places in one pass, so a percent sign in a caption is
        // not substituted again.
        return QStringLiteral("%1 | %2 | %3")
            .arg(QLatin1String(picture), label("Label4")->caption(),
                 text1()->isVisible() ? text1()->text() : QStringLiteral("(hidden)"));
    }

    Form1 form;
};

const QString NoResult = QStringLiteral("question | НЕ ОПРЕДЕЛЕН | (hidden)");

// Builds the expected text box content from month numbers starting at 1. Each line is indented by
// two spaces, and the line break stands only between lines: {1, 3} gives two lines with no break
// after the second.
QString monthLines(std::initializer_list<int> months)
{
    QStringList lines;
    for (int month : months)
        lines << QStringLiteral("  ") + Chart::GetMonth(month);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test builds its own form, so no selection or result carries over.
class tst_Form1 : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheFirstTab()
    {
        Window w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Lunaro 1.0.5"));
        QCOMPARE(w.activeTab(), short(0));
        QVERIFY(w.shows("Image17", "Image24"));
        QVERIFY(w.shows("Image18", "Image19"));
        QCOMPARE(w.label("Label1")->caption(), QStringLiteral("Месяц зачатия:"));
        QCOMPARE(w.label("Label3")->caption(), QStringLiteral("Пол ребенка:"));
        QCOMPARE(w.result(), NoResult);

        QCOMPARE(w.combo1()->listCount(), 12);
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(w.combo1()->list(month - 1), Chart::GetMonth(month));
        QCOMPARE(w.combo1()->listIndex(), 0);

        QCOMPARE(w.combo2()->listCount(), 19);
        // Entries run from 18 to 36, so the index is the age minus 18: 18 is at 0 and 36 at 18,
        // which makes 19 entries.
        for (int age = 18; age <= 36; ++age)
            QCOMPARE(w.combo2()->list(age - 18), QString::number(age));
        QCOMPARE(w.combo2()->listIndex(), 0);

        const auto *list1 = w.find<ListBox>("List1");
        QVERIFY(!list1->isVisible());
        QCOMPARE(list1->listCount(), 19);
        for (int age = 0; age < 19; ++age)
            QCOMPARE(list1->list(age), Chart::Rows[age].toString());
    }

    // Each list's Click resets the result while the load step runs, and the
    // tab handler changes ActiveTab only after its list has reset.
    void loadResetsThroughTheLists()
    {
        // The bare form is used here because Window loads in its constructor, and the signals have
        // to be connected before Load.
        Form1 form;
        auto *combo1 = form.findChild<DropDownList *>(QStringLiteral("Combo1"));
        auto *combo2 = form.findChild<DropDownList *>(QStringLiteral("Combo2"));
        QList<short> tabSeenByReset;
        connect(combo1, &DropDownList::Click, &form,
                [&] { tabSeenByReset << form.property("ActiveTab").value<short>(); });
        QSignalSpy combo2Clicks(combo2, &DropDownList::Click);
        form.Load();
        QCOMPARE(combo2Clicks.count(), 1);
        // One entry means Combo1 reset once. The 2 is neither tab's number, so a 0 here would mean
        // ActiveTab had been set before the reset.
        QCOMPARE(tabSeenByReset, QList<short>{2});
        QCOMPARE(form.property("ActiveTab").value<short>(), short(0));
    }

    void calculateAtOnceGivesAGirl()
    {
        // Nothing is chosen, so both lists stand at index 0: the first month at age 18.
        Window w;
        w.calculate();
        QCOMPARE(w.result(), QStringLiteral("girl | ДЕВОЧКА | (hidden)"));
    }

    // Every cell of the chart through the window: month and age in, sex out.
    void firstTabAnswersFromTheChart()
    {
        Window w;
        for (int age = 0; age < Chart::AgeCount; ++age) {
            w.combo2()->setListIndex(age);
            for (int month = 0; month < Chart::MonthCount; ++month) {
                w.combo1()->setListIndex(month);
                // Checked before each calculation, so an answer left from the previous cell cannot
                // pass for the new one.
                QCOMPARE(w.result(), NoResult);
                w.calculate();
                const bool girl = Chart::Rows[age][month] == u'G';
                QCOMPARE(w.result(), girl ? QStringLiteral("girl | ДЕВОЧКА | (hidden)")
                                          : QStringLiteral("boy | МАЛЬЧИК | (hidden)"));
            }
        }
    }

    void secondTabListsMonths_data()
    {
        QTest::addColumn<int>("sexIndex");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("months");
        // Index 0 is the boy and 1 the girl, in the order of the second tab's list. The two rows
        // for 21 share out all twelve months between them; 18 and 36 are the ends of the age
        // range.
        QTest::newRow("boy at 21: January alone") << 0 << 21 << monthLines({1});
        QTest::newRow("girl at 21: the eleven others")
            << 1 << 21 << monthLines({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        QTest::newRow("girl at 18") << 1 << 18 << monthLines({1, 3});
        QTest::newRow("boy at 36") << 0 << 36 << monthLines({1, 2, 4, 8, 12});
    }

    void secondTabListsMonths()
    {
        QFETCH(int, sexIndex);
        QFETCH(int, age);
        QFETCH(QString, months);
        Window w;
        // The age is set while the first tab is open and must survive the switch; 21 becomes index
        // 3.
        w.combo2()->setListIndex(age - 18);
        w.openSecondTab();
        QCOMPARE(w.activeTab(), short(1));
        QVERIFY(w.shows("Image17", "Image22"));
        QVERIFY(w.shows("Image18", "Image21"));
        QCOMPARE(w.label("Label1")->caption(), QStringLiteral("Желаемый пол:"));
        QCOMPARE(w.label("Label3")->caption(), QStringLiteral("Месяц зачатия:"));
        QCOMPARE(w.combo1()->listCount(), 2);
        QCOMPARE(w.combo1()->list(0), QStringLiteral("Мальчик"));
        QCOMPARE(w.combo1()->list(1), QStringLiteral("Девочка"));
        QCOMPARE(w.combo1()->listIndex(), 0);

        // This has to follow the tab change, which refills Combo1 with the two sexes. Before it,
        // index 1 would mean the second month.
        w.combo1()->setListIndex(sexIndex);
        w.calculate();
        QCOMPARE(w.result(), QStringLiteral("question | Месяцы в списке -> | ") + months);
    }

    // Presses that must change nothing: the open tab's own header, and any
    // header with another button than the left.
    void headerPressesThatChangeNothing_data()
    {
        QTest::addColumn<bool>("onSecondTab");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("first header again") << false << QByteArray("Image17") << Qt::LeftButton;
        QTest::newRow("second header again") << true << QByteArray("Image18") << Qt::LeftButton;
        // The rows with another button aim at the closed tab's header, where a left press would
        // switch tabs.
        QTest::newRow("second header, right") << false << QByteArray("Image18") << Qt::RightButton;
        QTest::newRow("second header, middle")
            << false << QByteArray("Image18") << Qt::MiddleButton;
        QTest::newRow("first header, right") << true << QByteArray("Image17") << Qt::RightButton;
        QTest::newRow("first header, middle") << true << QByteArray("Image17") << Qt::MiddleButton;
    }

    void headerPressesThatChangeNothing()
    {
        QFETCH(bool, onSecondTab);
        QFETCH(QByteArray, header);
        QFETCH(Qt::MouseButton, button);
        Window w;
        if (onSecondTab)
            w.openSecondTab();
        // Neither index is the starting 0, so a reset of a list would show. The calculation comes
        // last because choosing an entry clears the result.
        w.combo2()->setListIndex(5);
        w.combo1()->setListIndex(1);
        w.calculate();
        const QString shown = w.result();
        const short tab = w.activeTab();

        w.press(header.constData(), button);

        QCOMPARE(w.activeTab(), tab);
        QCOMPARE(w.combo1()->listIndex(), 1);
        QCOMPARE(w.combo2()->listIndex(), 5);
        QCOMPARE(w.result(), shown);
    }

    void changingTabResetsButKeepsTheAge()
    {
        Window w;
        // Index 7 is age 25 and index 2 the third month, a girl in the chart.
        w.combo2()->setListIndex(7);
        w.combo1()->setListIndex(2);
        w.calculate();
        QCOMPARE(w.result(), QStringLiteral("girl | ДЕВОЧКА | (hidden)"));

        w.openSecondTab();
        QCOMPARE(w.result(), NoResult);
        QCOMPARE(w.combo2()->listIndex(), 7);
        w.combo1()->setListIndex(1);
        w.calculate();
        QVERIFY(w.text1()->isVisible());

        // The month list goes before any new Calculate.
        w.openFirstTab();
        QCOMPARE(w.activeTab(), short(0));
        QCOMPARE(w.result(), NoResult);
        // Combo1 stood at 1 on the second tab; its entries differ per tab, so it restarts at 0,
        // while the age index stays 7.
        QCOMPARE(w.combo1()->listIndex(), 0);
        QCOMPARE(w.combo2()->listIndex(), 7);
    }

    // A user's choice in either list clears what is shown, also a choice of
    // the entry already selected.
    void choosingClearsTheResult_data()
    {
        QTest::addColumn<bool>("monthList");
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("age, after a sex") << false << QByteArray("Combo2");
        QTest::newRow("month, after a sex") << false << QByteArray("Combo1");
        QTest::newRow("age, after a month list") << true << QByteArray("Combo2");
        QTest::newRow("sex, after a month list") << true << QByteArray("Combo1");
    }

    void choosingClearsTheResult()
    {
        QFETCH(bool, monthList);
        QFETCH(QByteArray, list);
        Window w;
        if (monthList)
            w.openSecondTab();
        w.calculate();
        // Guards the check that follows: if nothing were shown, the later comparison with NoResult
        // would pass without any clearing.
        QVERIFY(w.result() != NoResult);

        auto *combo = w.find<DropDownList>(list.constData());
        combo->setFocus();
        // Moves the selection from index 0 to 1, the case where the entry really changes.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(w.result(), NoResult);

        w.calculate();
        QVERIFY(w.result() != NoResult);
        // Return in the popup confirms the entry already current, so the index stays the same. A
        // reset tied only to index changes would miss this.
        combo->showPopup();
        QTest::keyClick(combo->view(), Qt::Key_Return); // the same entry again
        QCOMPARE(w.result(), NoResult);
    }

    void calculateAgainShowsTheSame()
    {
        Window w;
        // The second tab is used because its answer includes the month list: a repeated
        // calculation that appended months instead of replacing them would change the string.
        w.openSecondTab();
        w.calculate();
        const QString first = w.result();
        w.calculate();
        QCOMPARE(w.result(), first);
    }
};

// The test class is declared in this source file, so its generated moc code is included below it;
// without that the program would not link.
QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
