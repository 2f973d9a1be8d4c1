#include "Chart.h"
#include "DropDownList.h"
#include "Form1.h"
#include "Label.h"
#include "ListBox.h"
#include "PictureBox.h"
#include "TextBox.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// The loaded main window and the controls the tests look at, found by name.
struct Window
{
    Window()
    {
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    template<typename T>
    T *find(const char *name) const
    {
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
        return !shown.isNull() && shown.cacheKey() == picture(store)->picture().cacheKey();
    }

    QPoint centreOf(const QWidget *control) const
    {
        return control->mapTo(&form, control->rect().center());
    }

    // A place on the window by control name, or one of two bare places: the
    // window's background below the banner, and the light-blue frame.
    QPoint place(const QString &name) const
    {
        if (name == QLatin1String("background"))
            return {200, 103};
        if (name == QLatin1String("frame"))
            return {5, 200};
        return centreOf(find<QWidget>(name.toLatin1().constData()));
    }

    void press(const char *control, Qt::MouseButton button = Qt::LeftButton)
    {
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
        return QStringLiteral("%1 | %2 | %3")
            .arg(QLatin1String(picture), label("Label4")->caption(),
                 text1()->isVisible() ? text1()->text() : QStringLiteral("(hidden)"));
    }

    Form1 form;
};

const QString NoResult = QStringLiteral("question | НЕ ОПРЕДЕЛЕН | (hidden)");

QString monthLines(std::initializer_list<int> months)
{
    QStringList lines;
    for (int month : months)
        lines << QStringLiteral("  ") + Chart::GetMonth(month);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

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
        Form1 form;
        auto *combo1 = form.findChild<DropDownList *>(QStringLiteral("Combo1"));
        auto *combo2 = form.findChild<DropDownList *>(QStringLiteral("Combo2"));
        QList<short> tabSeenByReset;
        connect(combo1, &DropDownList::Click, &form,
                [&] { tabSeenByReset << form.property("ActiveTab").value<short>(); });
        QSignalSpy combo2Clicks(combo2, &DropDownList::Click);
        form.Load();
        QCOMPARE(combo2Clicks.count(), 1);
        QCOMPARE(tabSeenByReset, QList<short>{2});
        QCOMPARE(form.property("ActiveTab").value<short>(), short(0));
    }

    void calculateAtOnceGivesAGirl()
    {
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
        QVERIFY(w.result() != NoResult);

        auto *combo = w.find<DropDownList>(list.constData());
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(w.result(), NoResult);

        w.calculate();
        QVERIFY(w.result() != NoResult);
        combo->showPopup();
        QTest::keyClick(combo->view(), Qt::Key_Return); // the same entry again
        QCOMPARE(w.result(), NoResult);
    }

    void calculateAgainShowsTheSame()
    {
        Window w;
        w.openSecondTab();
        w.calculate();
        const QString first = w.result();
        w.calculate();
        QCOMPARE(w.result(), first);
    }

    // The picture buttons' faces, driven by scripts of pointer steps:
    // "move X", "press X button", "release X button".
    void pictureButtonFaces_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("calculateFace");
        QTest::addColumn<QByteArray>("aboutFace");
        QTest::newRow("on opening") << QStringList{} << QByteArray("Image2") << QByteArray("Image8");
        QTest::newRow("pointer onto Calculate")
            << QStringList{"move Image1"} << QByteArray("Image3") << QByteArray("Image8");
        QTest::newRow("Calculate pressed")
            << QStringList{"move Image1", "press Image1 left"} << QByteArray("Image4")
            << QByteArray("Image8");
        QTest::newRow("Calculate released stays lit")
            << QStringList{"move Image1", "press Image1 left", "release Image1 left"}
            << QByteArray("Image3") << QByteArray("Image8");
        QTest::newRow("Calculate, right button")
            << QStringList{"press Image1 right"} << QByteArray("Image4") << QByteArray("Image8");
        QTest::newRow("Calculate, middle released")
            << QStringList{"press Image1 middle", "release Image1 middle"} << QByteArray("Image3")
            << QByteArray("Image8");
        QTest::newRow("held and moved shows hover")
            << QStringList{"press Image1 left", "move Image1"} << QByteArray("Image3")
            << QByteArray("Image8");
        QTest::newRow("pointer onto About")
            << QStringList{"move Image5"} << QByteArray("Image2") << QByteArray("Image7");
        QTest::newRow("About pressed, right")
            << QStringList{"move Image5", "press Image5 right"} << QByteArray("Image2")
            << QByteArray("Image6");
        QTest::newRow("About released goes back")
            << QStringList{"move Image5", "press Image5 right", "release Image5 right"}
            << QByteArray("Image2") << QByteArray("Image8");
        QTest::newRow("left onto a label keeps hover")
            << QStringList{"move Image1", "move Label2"} << QByteArray("Image3")
            << QByteArray("Image8");
        QTest::newRow("left onto a list keeps hover")
            << QStringList{"move Image5", "move Combo2"} << QByteArray("Image2")
            << QByteArray("Image7");
        QTest::newRow("both lit, then the background")
            << QStringList{"move Image1", "move Image5", "move background"}
            << QByteArray("Image2") << QByteArray("Image8");
        QTest::newRow("the light-blue frame is background")
            << QStringList{"move Image1", "move frame"} << QByteArray("Image2")
            << QByteArray("Image8");
    }

    void pictureButtonFaces()
    {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, calculateFace);
        QFETCH(QByteArray, aboutFace);
        const QHash<QString, Qt::MouseButton> buttons{{"left", Qt::LeftButton},
                                                      {"right", Qt::RightButton},
                                                      {"middle", Qt::MiddleButton}};
        Window w;
        QWindow *window = w.form.windowHandle();
        // Qt drops a move to where the pointer already is, also from an
        // earlier test: shift every step a little from the last.
        static int nudge = 0;
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            const int by = 1 + nudge++ % 4; // never the exact centre that press() uses
            const bool thin = words.at(1) == QLatin1String("frame");
            const QPoint at = w.place(words.at(1)) + (thin ? QPoint(0, by) : QPoint(by, 0));
            if (words.at(0) == QLatin1String("move"))
                QTest::mouseMove(window, at);
            else if (words.at(0) == QLatin1String("press"))
                QTest::mousePress(window, buttons.value(words.at(2)), {}, at);
            else
                QTest::mouseRelease(window, buttons.value(words.at(2)), {}, at);
        }
        QVERIFY(w.shows("Image1", calculateFace.constData()));
        QVERIFY(w.shows("Image5", aboutFace.constData()));
    }

    void pictureButtonsTakeNoFocus()
    {
        Window w;
        for (const char *button : {"Image1", "Image5", "Image17", "Image18"})
            QCOMPARE(w.picture(button)->focusPolicy(), Qt::NoFocus);
    }

    // The window as drawn, pixel by pixel, at a device pixel ratio of 1.
    void pixels_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("expected");
        // banner | dark | light | face | frame | <store>@x,y: that store's pixel
        const QList<std::tuple<const char *, QPoint, const char *>> rows{
            {"banner, top left", {0, 0}, "banner"},
            {"banner, top right", {399, 0}, "banner"},
            {"banner, middle", {200, 50}, "banner"},
            {"banner, last row left", {0, 98}, "banner"},
            {"banner, last row right", {399, 98}, "banner"},
            {"separator dark, left end", {0, 99}, "dark"},
            {"separator dark, middle", {200, 99}, "dark"},
            {"separator dark, right end", {399, 99}, "dark"},
            {"separator light, left end", {0, 100}, "light"},
            {"separator light, right end", {399, 100}, "light"},
            {"background below, left", {0, 101}, "face"},
            {"background below, right", {399, 104}, "face"},
            {"first header, top row", {68, 105}, "Image24@64,0"},
            {"first header, left edge", {4, 116}, "Image24@0,11"},
            {"first header, inside", {68, 120}, "Image24@64,15"},
            {"second header, top row", {197, 105}, "Image19@64,0"},
            {"second header, left edge", {133, 116}, "Image19@0,11"},
            {"second header, bottom right", {261, 127}, "Image19@128,22"},
            {"frame, top left", {4, 128}, "frame"},
            {"frame, second ring", {5, 129}, "frame"},
            {"frame, bottom right", {393, 257}, "frame"},
            {"frame, second ring bottom right", {392, 256}, "frame"},
            {"panel inside the frame", {6, 130}, "face"},
            {"panel, last pixel", {391, 255}, "face"},
            {"About face, corner shows the window", {12, 266}, "face"},
            {"About face, inside", {61, 278}, "Image8@49,12"},
            {"Calculate face, corner shows the window", {384, 289}, "face"},
            {"Calculate face, inside", {336, 278}, "Image2@49,12"},
            {"result picture, top left", {281, 143}, "Image16@0,0"},
            {"result picture, bottom right", {380, 242}, "Image16@99,99"},
            {"right of the result picture", {381, 200}, "face"},
            {"below the buttons", {200, 296}, "face"},
        };
        for (const auto &[name, at, expected] : rows)
            QTest::newRow(name) << at << QString::fromLatin1(expected);
    }

    void pixels()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, expected);
        Window w;
        const QImage shot = w.form.grab().toImage();
        QCOMPARE(shot.size(), QSize(400, 297));
        const QPalette palette = w.form.palette();
        QRgb want = 0;
        if (expected == QLatin1String("banner"))
            want = QImage(QStringLiteral(":/art/banner.jpg")).pixel(at);
        else if (expected == QLatin1String("dark"))
            want = palette.color(QPalette::Dark).rgb();
        else if (expected == QLatin1String("light"))
            want = palette.color(QPalette::Light).rgb();
        else if (expected == QLatin1String("face"))
            want = palette.color(QPalette::Button).rgb();
        else if (expected == QLatin1String("frame"))
            want = qRgb(145, 200, 255);
        else
            want = storePixel(w, expected, palette.color(QPalette::Button).rgb());
        QCOMPARE(QColor(shot.pixel(at)).name(), QColor(want).name());
    }

    // With the month list shown only a one-pixel rim of the result picture
    // is left around it.
    void monthListLeavesTheRim()
    {
        Window w;
        w.openSecondTab();
        w.calculate();
        const QImage shot = w.form.grab().toImage();
        const QImage question = w.picture("Image16")->picture().toImage();
        const QRgb text = w.text1()->palette().color(QPalette::Base).rgb();
        const QPoint origin(281, 143);
        for (int i = 0; i < 100; i += 9) {
            QCOMPARE(shot.pixel(origin + QPoint(i, 0)), question.pixel(i, 0));
            QCOMPARE(shot.pixel(origin + QPoint(0, i)), question.pixel(0, i));
            QCOMPARE(shot.pixel(origin + QPoint(99, i)), question.pixel(99, i));
            QCOMPARE(shot.pixel(origin + QPoint(i, 99)), question.pixel(i, 99));
        }
        QCOMPARE(shot.pixel(origin + QPoint(1, 1)), text);
    }

    // Where the result caption overlaps the caption before it, the result
    // is drawn whole.
    void resultCaptionLiesOnTop()
    {
        Window w;
        w.calculate();
        Label *label4 = w.label("Label4");
        QVERIFY(label4->geometry().intersects(w.label("Label3")->geometry()));
        const QImage shot = w.form.grab().toImage();
        const QImage alone = label4->grab().toImage();
        const QPoint origin = label4->mapTo(&w.form, QPoint(0, 0));
        QCOMPARE(shot.copy(QRect(origin, alone.size())), alone.convertToFormat(shot.format()));
    }

    void tabOrder()
    {
        Window w;
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        const QWidget *picture1 = w.find<QWidget>("Picture1");
        QCOMPARE(QApplication::focusWidget(), picture1);
        const QList<const QWidget *> cycle{w.combo1(), w.combo2(), picture1};
        for (const QWidget *next : cycle) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // The month list joins the cycle while it is shown.
        w.openSecondTab();
        w.calculate();
        const QList<const QWidget *> withList{w.combo1(), w.combo2(), w.text1(), picture1};
        for (const QWidget *next : withList) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void frameCannotGrowOrMaximise()
    {
        Window w;
        QCOMPARE(w.form.size(), QSize(400, 297));
        QCOMPARE(w.form.minimumSize(), w.form.size());
        QCOMPARE(w.form.maximumSize(), w.form.size());
        const Qt::WindowFlags flags = w.form.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        const QList<QSize> sizes = w.form.windowIcon().availableSizes();
        for (const QSize &size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)})
            QVERIFY(sizes.contains(size));
    }

    void handCursorOnlyOnTheHeaders()
    {
        Window w;
        for (const char *header : {"Image17", "Image18"}) {
            const QCursor cursor = w.picture(header)->cursor();
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            QCOMPARE(cursor.hotSpot(), QPoint(6, 0));
        }
        for (const char *other : {"Form1", "Image1", "Image5", "Image13", "Picture1", "Combo1",
                                  "Combo2", "Label1", "Text1", "Panel3d1", "Shape1"}) {
            const QWidget *control = other == QByteArray("Form1") ? &w.form
                                                                  : w.find<QWidget>(other);
            QVERIFY2(!control->testAttribute(Qt::WA_SetCursor), other);
        }
    }

    void picturesCarryTheirWords()
    {
        Window w;
        QCOMPARE(w.picture("Image1")->accessibleName(), QStringLiteral("Рассчитать"));
        QCOMPARE(w.picture("Image5")->accessibleName(), QStringLiteral("О программе"));
        QCOMPARE(w.picture("Image17")->accessibleName(), QStringLiteral("Пол ребенка"));
        QCOMPARE(w.picture("Image18")->accessibleName(), QStringLiteral("Месяц зачатия"));
        QCOMPARE(w.picture("Image13")->accessibleName(), QStringLiteral("НЕ ОПРЕДЕЛЕН"));
        w.calculate();
        QCOMPARE(w.picture("Image13")->accessibleName(), QStringLiteral("ДЕВОЧКА"));
        QTest::mouseMove(w.form.windowHandle(), w.place(QStringLiteral("Image1")));
        QCOMPARE(w.picture("Image1")->accessibleName(), QStringLiteral("Рассчитать"));
    }

    void storesNeverShow()
    {
        Window w;
        w.openSecondTab();
        w.calculate();
        w.openFirstTab();
        w.calculate();
        for (const char *store : {"Image2", "Image3", "Image4", "Image8", "Image7", "Image6",
                                  "Image24", "Image22", "Image21", "Image19", "Image16",
                                  "Image14", "Image15", "List1"}) {
            const QWidget *control = w.find<QWidget>(store);
            QVERIFY2(!control->isVisible(), store);
            QVERIFY2(control->x() >= w.form.width(), store);
        }
    }

private:
    // "Image24@64,0": that store's pixel, over the window's face where the
    // picture is transparent.
    static QRgb storePixel(const Window &w, const QString &where, QRgb face)
    {
        const QStringList parts = where.split(u'@');
        const QStringList xy = parts.at(1).split(u',');
        const QImage image =
            w.picture(parts.at(0).toLatin1().constData())->picture().toImage();
        const QRgb pixel = image.pixel(xy.at(0).toInt(), xy.at(1).toInt());
        return qAlpha(pixel) == 0 ? face : pixel;
    }
};

QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
