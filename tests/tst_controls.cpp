/*
 * Drives the custom Qt controls, the font setup and the cursor loader with simulated input and
 * direct calls, then checks the signals, faces, geometry, drawn pixels and accessibility data that
 * come back. Tests of pointer routing build a fresh Fixture or Tabs window and send events to the
 * native window, so Qt itself picks the control that receives them; simpler tests put a control on
 * a host that may never be shown. Tests with a data slot run once per row of its table. A spy made
 * or cleared after the setup counts just the signals of the step being checked.
 */
#include "widgets/Backdrop.h"
#include "look/Cursors.h"
#include "widgets/DropDownList.h"
#include "widgets/EtchedPanel.h"
#include "widgets/FilledRect.h"
#include "look/Fonts.h"
#include "widgets/Label.h"
#include "widgets/LinkLabel.h"
#include "widgets/Panel.h"
#include "widgets/PictureButton.h"
#include "widgets/PictureTab.h"
#include "widgets/PictureTabBar.h"
#include "widgets/TextBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

using Face = PictureButton::Face;

// QFETCH and addColumn carry values inside QVariant, so this type has to be known to the meta-type
// system before the etched panel's table uses it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(EtchedPanel::Line)

namespace QTest {
// QCOMPARE calls this to print both lines when they differ. The specialisation has to come before
// the first comparison of lines in the file, since that comparison instantiates the template.
template<>
char *toString(const EtchedPanel::Line &line)
{
    // The Latin-1 array is a temporary that dies at the end of this statement, so qstrdup makes a
    // copy on the heap. The test framework frees the returned text with delete[], which is the
    // counterpart of qstrdup.
    return qstrdup(QStringLiteral("(%1, %2)-(%3, %4) role %5")
                       .arg(line.x1).arg(line.y1).arg(line.x2).arg(line.y2).arg(int(line.color))
                       .toLatin1());
}
} // namespace QTest

namespace {

// Builds a full path from the picture directory, a string literal that the build defines, joined
// to the slash by the preprocessor. Tests thus find the pictures whatever directory they are
// started from.
QString art(const char *file)
{
    return QStringLiteral(LUNARO_ART_DIR "/") + QLatin1String(file);
}

// The name passed on has no extension, unlike the single pictures elsewhere: it is one base name
// for the whole set of faces.
PictureButton::Faces calculateFaces()
{
    return PictureButton::Faces::named(art("calculate-button"));
}

// A window surface with one control of each kind side by side, as the
// windows of the program place them; mouse events go through the window, as
// a user's do.
struct Fixture
{
    Fixture()
    {
        // The controls fill the width up to x = 600 but reach down to y = 50 at most. The lower
        // half stays bare background, which is where tests point when they need a place off every
        // control, such as (200, 80).
        window.resize(600, 100);
        // The surface covers the window from its origin, so a control's position on the surface is
        // also its position in the window. The mouse helpers rely on that. The window owns the
        // surface, the surface owns the controls, and they go when the fixture does.
        surface = new Backdrop(QPixmap(), &window);
        surface->resize(window.size());
        picture = place(new Label(QString(), surface), {0, 0, 50, 50});
        picture->setPixmap(QPixmap(art("result-unknown.gif")));
        label = place(new Label(QStringLiteral("Метка"), surface), {50, 0, 50, 50});
        shape = place(new FilledRect(surface), {100, 0, 50, 50});
        list = place(new DropDownList(surface), {150, 0, 60, 24});
        text = place(new TextBox(surface), {210, 0, 60, 50});
        panel = place(new Panel(surface), {270, 0, 60, 50});
        button = place(new PictureButton(QStringLiteral("Рассчитать"), calculateFaces(),
                                         Face::Hover, surface),
                       {330, 0, 98, 24});
        link = place(new LinkLabel(QStringLiteral("example.org"), surface), {430, 0, 70, 17});
        tabs = place(new PictureTabBar(surface), {500, 0, 100, 23});
        // Mouse events are sent to the native window, which exists once the window is shown; a
        // control hidden at that moment would get none. The wait lets the window system finish
        // before a test begins.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Hands the control back with its own type, so that creating, placing and storing it fit in
    // one statement. The geometry is in the parent's coordinates, here those of the surface.
    template<typename T>
    T *place(T *control, const QRect &geometry)
    {
        control->setGeometry(geometry);
        return control;
    }

    QWindow *handle() const { return window.windowHandle(); }
    // Gives a point in the parent's coordinates, usable as a window position because the surface
    // starts at (0, 0). The button at x = 330, 98 wide and 24 high, spans 330 to 427 and 0 to 23,
    // so its centre rounds to (378, 11).
    static QPoint centreOf(const QWidget *control) { return control->geometry().center(); }

    QWidget window;
    Backdrop *surface = nullptr;
    Label *picture = nullptr;
    Label *label = nullptr;
    FilledRect *shape = nullptr;
    DropDownList *list = nullptr;
    TextBox *text = nullptr;
    Panel *panel = nullptr;
    PictureButton *button = nullptr;
    LinkLabel *link = nullptr;
    PictureTabBar *tabs = nullptr;
};

// A bar with the program's two headers, shown in a window of its own.
struct Tabs
{
    Tabs()
    {
        bar = new PictureTabBar(&window);
        bar->addTab(QStringLiteral("Пол ребенка"), art("sex-tab-open.gif"),
                    art("sex-tab-closed.gif"));
        bar->addTab(QStringLiteral("Месяц зачатия"), art("months-tab-open.gif"),
                    art("months-tab-closed.gif"));
        // Two headers of 129 pixels each make 258. The bar sits at the window's origin, so the
        // centre of a tab within the bar serves as a window position too: for the second tab that
        // is (193, 11).
        bar->resize(258, 23);
        window.resize(300, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QPoint centreOf(int index) const { return bar->tab(index)->geometry().center(); }

    QWidget window;
    PictureTabBar *bar = nullptr;
};

} // namespace

class tst_Controls : public QObject
{
    Q_OBJECT

private slots:
    // Adding the first entry leaves the index at -1, where a plain QComboBox would select it.
    // Entries with equal text are kept apart, in the order added, so callers have to identify a
    // choice by its index.
    void listFillingReportsNoChoice()
    {
        QWidget host;
        DropDownList list(&host);
        QSignalSpy choices(&list, &DropDownList::chosen);
        list.addEntry(QStringLiteral("a"));
        QCOMPARE(list.currentIndex(), -1);
        list.addEntry(QStringLiteral("b"));
        list.addEntry(QStringLiteral("a"));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.itemText(0), QStringLiteral("a"));
        QCOMPARE(list.itemText(1), QStringLiteral("b"));
        QCOMPARE(list.itemText(2), QStringLiteral("a"));
        list.choose(1);
        // The choice just made has reported itself. Dropping that record leaves the spy to show
        // whether clear() reports, although it takes the index from 1 back to -1.
        choices.clear();
        list.clear();
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(choices.count(), 0);
    }

    void choosingReportsAtOnce()
    {
        QWidget host;
        DropDownList list(&host);
        for (const char *entry : {"a", "b", "c"})
            list.addEntry(QLatin1String(entry));
        // The start value is neither a real index nor the -1 of an empty choice, so a handler that
        // never ran can't be mistaken for one that saw either.
        int indexSeenInChoice = -2;
        connect(&list, &DropDownList::chosen, &list, [&] { indexSeenInChoice = list.currentIndex(); });
        QSignalSpy choices(&list, &DropDownList::chosen);

        list.choose(2);
        // Reported before choose() returned, with the new index in place.
        QCOMPARE(choices.count(), 1);
        QCOMPARE(indexSeenInChoice, 2);

        // Choosing the present index again from code reports nothing: the count stays at 1. A
        // choice made by the user is treated differently, as the next test shows.
        list.choose(2);
        QCOMPARE(choices.count(), 1);

        list.choose(0);
        QCOMPARE(choices.count(), 2);
        QCOMPARE(indexSeenInChoice, 0);
    }

    // Sets the user's path against choose(). Confirming entry 1 in the open list reports although
    // the index was 1 already, and pressing Down on the closed list then moves to 2 and reports a
    // second time.
    void userChoiceReportsEvenWhenUnchanged()
    {
        Fixture f;
        for (const char *entry : {"a", "b", "c"})
            f.list->addEntry(QLatin1String(entry));
        f.list->choose(1);
        QSignalSpy choices(f.list, &DropDownList::chosen);

        f.list->showPopup();
        QAbstractItemView *view = f.list->view();
        // The open list is a window of its own, so it needs its own wait before it can take keys.
        // It opens with the chosen row current, which makes Return confirm that same row.
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QCOMPARE(view->currentIndex().row(), 1);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(choices.count(), 1);
        QCOMPARE(f.list->currentIndex(), 1);

        QTest::keyClick(f.list, Qt::Key_Down);
        QCOMPARE(choices.count(), 2);
        QCOMPARE(f.list->currentIndex(), 2);
    }

    // Any button with any shift keys presses the face; only the left button
    // clicks.
    void buttonFacesForEveryButton_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << 1;
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << 0;
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << 0;
        // A table cell has to have exactly the column's type. A single modifier is a plain
        // enumerator and must be wrapped as a flag set, while modifiers joined with | in the last
        // row already are one.
        QTest::newRow("shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
        QTest::newRow("ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
        QTest::newRow("right with shift+ctrl+alt")
            << Qt::RightButton << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 0;
    }

    // The face and the click are separate matters: a right press shows the pressed face like a
    // left one, yet adds no click. After the release the pointer is still over the button, hence
    // the hover face and not the normal one.
    void buttonFacesForEveryButton()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        Fixture f;
        QSignalSpy clicked(f.button, &QAbstractButton::clicked);
        const QPoint at = Fixture::centreOf(f.button);
        QTest::mousePress(f.handle(), button, modifiers, at);
        QCOMPARE(f.button->face(), Face::Pressed);
        QTest::mouseRelease(f.handle(), button, modifiers, at);
        QCOMPARE(f.button->face(), Face::Hover);
        QCOMPARE(clicked.count(), clicks);
    }

    // A click comes after its press and release, where the press began.
    void clickFollowsPressAndRelease_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("left") << Qt::LeftButton << QStringList{"pressed", "released", "clicked"};
        QTest::newRow("right") << Qt::RightButton << QStringList{};
        QTest::newRow("middle") << Qt::MiddleButton << QStringList{};
    }

    void clickFollowsPressAndRelease()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QStringList, order);
        Fixture f;
        // One list gathers all three signals, since separate spies would give counts but not the
        // order between signals. For the other buttons it stays empty: pressed and released are
        // silent too, even though the face changes.
        QStringList seen;
        connect(f.button, &QAbstractButton::pressed, f.button, [&] { seen << "pressed"; });
        connect(f.button, &QAbstractButton::released, f.button, [&] { seen << "released"; });
        connect(f.button, &QAbstractButton::clicked, f.button, [&] { seen << "clicked"; });
        QTest::mouseClick(f.handle(), button, {}, Fixture::centreOf(f.button));
        QCOMPARE(seen, order);
    }

    void buttonLightsOnAPlainMove()
    {
        Fixture f;
        // The target lies slightly off the centre, where the tests above press. No button is held,
        // so the move alone has to light the face. Setting the normal face from code then works
        // even with the pointer still over the button.
        QTest::mouseMove(f.handle(), Fixture::centreOf(f.button) + QPoint(2, 1));
        QCOMPARE(f.button->face(), Face::Hover);
        f.button->setFace(Face::Normal);
        QCOMPARE(f.button->face(), Face::Normal);
    }

    // A left press that ends off the button is no click, and the face still
    // follows the release.
    void releasedElsewhereIsNoClick()
    {
        Fixture f;
        QSignalSpy clicked(f.button, &QAbstractButton::clicked);
        QSignalSpy surfaceMoves(f.surface, &Backdrop::pointerMoved);
        QTest::mousePress(f.handle(), Qt::LeftButton, {}, Fixture::centreOf(f.button));
        // The press keeps the mouse with the button until the release, so the surface hears
        // nothing of this move although it ends over bare background. The face already goes from
        // pressed to hover while the mouse button is held.
        QTest::mouseMove(f.handle(), {200, 80});
        QCOMPARE(surfaceMoves.count(), 0);
        QCOMPARE(f.button->face(), Face::Hover);
        QTest::mouseRelease(f.handle(), Qt::LeftButton, {}, {200, 80});
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(f.button->face(), Face::Hover);
    }

    void buttonByKeyboard_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
        QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                      << 1;
        QTest::newRow("a letter") << Qt::Key_A << Qt::KeyboardModifiers() << 0;
    }

    // Keys go straight to the button. They click it without leaving a trace on its face, which is
    // normal again afterwards, unlike the hover face that a mouse click leaves.
    void buttonByKeyboard()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        Fixture f;
        QSignalSpy clicked(f.button, &QAbstractButton::clicked);
        f.button->setFocus();
        QTest::keyClick(f.button, key, modifiers);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(f.button->face(), Face::Normal);
    }

    // Each face is decoded once, when first wanted, and then shared.
    void facesAreDecodedOnce()
    {
        QWidget host;
        PictureButton button(QStringLiteral("Рассчитать"), calculateFaces(), Face::Hover, &host);
        QCOMPARE(button.size(), QSize(98, 24));
        // The cache key identifies a pixmap's contents: copies share it, while a picture loaded a
        // second time gets a new one. Equal keys from two calls therefore prove sharing, which
        // comparing pixels could not.
        const qint64 hover = button.picture(Face::Hover).cacheKey();
        QCOMPARE(button.picture(Face::Hover).cacheKey(), hover);
        QVERIFY(button.picture(Face::Pressed).cacheKey() != hover);
        // The face is a picture, so the caption given to the constructor is what a screen reader
        // has to go by.
        QCOMPARE(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name),
                 QStringLiteral("Рассчитать"));
    }

    // The window hears a move only over its own background or over controls
    // that take no mouse events.
    void surfaceHearsOnlyItsBackground_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("surfaceHears");
        QTest::newRow("background") << "background" << true;
        QTest::newRow("filled rectangle") << "shape" << true;
        QTest::newRow("picture") << "picture" << false;
        QTest::newRow("label") << "label" << false;
        QTest::newRow("drop-down list") << "list" << false;
        QTest::newRow("text box") << "text" << false;
        QTest::newRow("panel") << "panel" << false;
        QTest::newRow("picture button") << "button" << false;
        QTest::newRow("link") << "link" << false;
        QTest::newRow("tab bar") << "tabs" << false;
    }

    void surfaceHearsOnlyItsBackground()
    {
        QFETCH(QString, over);
        QFETCH(bool, surfaceHears);
        Fixture f;
        // The table's names are looked up here, apart from the background, which has a point of
        // its own. A new row needs an entry, because a missing name yields a null pointer and the
        // centre is then taken from it.
        const QHash<QString, QWidget *> controls{
            {QStringLiteral("shape"), f.shape},   {QStringLiteral("picture"), f.picture},
            {QStringLiteral("label"), f.label},   {QStringLiteral("list"), f.list},
            {QStringLiteral("text"), f.text},     {QStringLiteral("panel"), f.panel},
            {QStringLiteral("button"), f.button}, {QStringLiteral("link"), f.link},
            {QStringLiteral("tabs"), f.tabs},
        };
        const QPoint at = over == QLatin1String("background")
                              ? QPoint(190, 75) // not where an earlier test left the pointer
                              : Fixture::centreOf(controls.value(over));
        QSignalSpy surfaceMoves(f.surface, &Backdrop::pointerMoved);
        QTest::mouseMove(f.handle(), at);
        QCOMPARE(surfaceMoves.count() > 0, surfaceHears);
        // With a button held the events stay where the press began.
        QTest::mousePress(f.handle(), Qt::MiddleButton, {}, at);
        // Forgets the plain move, so that the second check counts just the move made with the
        // button down. That move is one pixel across and down, which keeps it over the same
        // control.
        surfaceMoves.clear();
        QTest::mouseMove(f.handle(), at + QPoint(1, 1));
        QCOMPARE(surfaceMoves.count() > 0, surfaceHears);
        QTest::mouseRelease(f.handle(), Qt::MiddleButton, {}, at + QPoint(1, 1));
    }

    // A link reports each move, each press with any button and each release,
    // also a release away from it; Enter works it as a press and a release.
    void linkReportsThePointer()
    {
        Fixture f;
        QStringList order;
        connect(f.link, &LinkLabel::hovered, f.link, [&] { order << "hovered"; });
        connect(f.link, &LinkLabel::pressed, f.link, [&] { order << "pressed"; });
        connect(f.link, &LinkLabel::released, f.link, [&] { order << "released"; });
        QSignalSpy surfaceMoves(f.surface, &Backdrop::pointerMoved);

        const QPoint at = Fixture::centreOf(f.link);
        QTest::mouseMove(f.handle(), at);
        QTest::mousePress(f.handle(), Qt::MiddleButton, {}, at);
        // The link holds the mouse after the press, so this move far below it still counts as
        // hovering and the surface stays silent. The expected order has a second "hovered" for it,
        // and the release arrives from out there as well.
        QTest::mouseMove(f.handle(), {200, 80});
        QTest::mouseRelease(f.handle(), Qt::MiddleButton, {}, {200, 80});
        QCOMPARE(surfaceMoves.count(), 0);
        QCOMPARE(order, (QStringList{"hovered", "pressed", "hovered", "released"}));

        order.clear();
        f.link->setFocus();
        QTest::keyClick(f.link, Qt::Key_Return);
        // Space adds nothing: the list still holds the single pair from Return. The link also
        // takes focus by Tab alone, so clicking it does not move the keyboard focus.
        QTest::keyClick(f.link, Qt::Key_Space);
        QCOMPARE(order, (QStringList{"pressed", "released"}));
        QCOMPARE(f.link->focusPolicy(), Qt::TabFocus);
    }

    // Underline and colour are set on one link and looked for on its sibling, and the underline on
    // their parent as well. A setting that leaked through a shared or inherited font would show up
    // there.
    void linksHaveTheirOwnFonts()
    {
        QWidget host;
        LinkLabel first(QStringLiteral("a"), &host);
        LinkLabel second(QStringLiteral("b"), &host);
        first.setUnderlined(true);
        QVERIFY(first.isUnderlined());
        QVERIFY(!second.isUnderlined());
        QVERIFY(!host.font().underline());
        first.setTextColor(Qt::red);
        QCOMPARE(first.textColor(), QColor(Qt::red));
        QVERIFY(second.textColor() != QColor(Qt::red));
        first.setUnderlined(false);
        QVERIFY(!first.isUnderlined());
    }

    // Tabs open on a left press only, never by themselves; Left and Right
    // stop at the ends, the round trip goes on.
    void tabsOpen_data()
    {
        // Each step is a verb, then a tab index and a button or key where the verb needs them. The
        // changes include those made by "open": for "Right", opening tab 0 is the first and the
        // key's move to tab 1 the second. A step that leaves the open tab as it is adds none.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("changes");
        QTest::newRow("nothing open at first") << QStringList{} << -1 << 0;
        QTest::newRow("left press") << QStringList{"press 1 left"} << 1 << 1;
        QTest::newRow("right press") << QStringList{"press 1 right"} << -1 << 0;
        QTest::newRow("middle press") << QStringList{"open 0", "press 1 middle"} << 0 << 1;
        QTest::newRow("the open one again") << QStringList{"open 0", "press 0 left"} << 0 << 1;
        QTest::newRow("Right") << QStringList{"open 0", "key 0 right"} << 1 << 2;
        QTest::newRow("Right at the end") << QStringList{"open 1", "key 1 right"} << 1 << 1;
        QTest::newRow("Left") << QStringList{"open 1", "key 1 left"} << 0 << 2;
        QTest::newRow("next goes round")
            << QStringList{"open 1", "next"} << 0 << 2;
        QTest::newRow("previous goes round")
            << QStringList{"open 0", "previous"} << 1 << 2;
    }

    void tabsOpen()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, current);
        QFETCH(int, changes);
        Tabs t;
        QSignalSpy changed(t.bar, &PictureTabBar::currentChanged);
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            // Steps such as "next" have a single word. value() then returns a default where at()
            // would be out of range, and the index made from it is not used.
            const int index = words.value(1).toInt();
            if (words.at(0) == QLatin1String("open")) {
                t.bar->setCurrentIndex(index);
            } else if (words.at(0) == QLatin1String("press")) {
                const Qt::MouseButton button = words.at(2) == QLatin1String("left") ? Qt::LeftButton
                                               : words.at(2) == QLatin1String("right")
                                                   ? Qt::RightButton
                                                   : Qt::MiddleButton;
                QTest::mousePress(t.window.windowHandle(), button, {}, t.centreOf(index));
                QTest::mouseRelease(t.window.windowHandle(), button, {}, t.centreOf(index));
            } else if (words.at(0) == QLatin1String("key")) {
                t.bar->tab(index)->setFocus();
                QTest::keyClick(t.bar->tab(index),
                                words.at(2) == QLatin1String("left") ? Qt::Key_Left : Qt::Key_Right);
            } else if (words.at(0) == QLatin1String("next")) {
                t.bar->openNext();
            } else {
                // Whatever matched none of the verbs above ends up here, so a new verb needs its
                // own branch before this one.
                t.bar->openPrevious();
            }
        }
        QCOMPARE(t.bar->currentIndex(), current);
        QCOMPARE(changed.count(), changes);
        // At most one tab is open, and that one alone can be reached with Tab. When nothing is
        // open, the current index of -1 equals no index in the loop, so no tab may be open or take
        // focus.
        for (int index = 0; index < t.bar->count(); ++index) {
            QCOMPARE(t.bar->tab(index)->isOpen(), index == current);
            QCOMPARE(t.bar->tab(index)->focusPolicy(), index == current ? Qt::TabFocus : Qt::NoFocus);
        }
    }

    // The open header is drawn with its open picture, the other closed, side
    // by side from the left.
    void tabsDrawTheirPictures()
    {
        Tabs t;
        t.bar->setCurrentIndex(1);
        QCOMPARE(t.bar->tab(1)->geometry(), QRect(129, 0, 129, 23));
        const QImage drawn = t.bar->grab().toImage();
        const QImage firstClosed(art("sex-tab-closed.gif"));
        const QImage secondOpen(art("months-tab-open.gif"));
        // One pixel near the middle of each header is compared, since 129 / 2 gives 64. The second
        // header begins at x = 129, so its pixel 64 lies at 193 in the bar's picture.
        QCOMPARE(drawn.pixel(64, 15), firstClosed.pixel(64, 15));
        QCOMPARE(drawn.pixel(129 + 64, 15), secondOpen.pixel(64, 15));
    }

    // The keyboard takes the focus along with the open tab.
    void focusFollowsTheOpenTab()
    {
        Tabs t;
        t.bar->setCurrentIndex(0);
        // The application has a focus widget only while one of its windows is active. Without this
        // wait the check below could find none, however well the bar moved the focus.
        t.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.bar->tab(0)->setFocus();
        QTest::keyClick(t.bar->tab(0), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), t.bar->tab(1));
        // Qt sets this attribute when focus moves by keyboard, and styles use it to decide whether
        // to draw the focus frame. Moving the focus without a keyboard reason would leave it
        // unset.
        QVERIFY(t.window.testAttribute(Qt::WA_KeyboardFocusChange));
    }

    void tabsForScreenReaders()
    {
        Tabs t;
        t.bar->setCurrentIndex(0);
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(t.bar);
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QCOMPARE(bar->childCount(), 2);
        QAccessibleInterface *second = bar->child(1);
        QCOMPARE(second->role(), QAccessible::PageTab);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Месяц зачатия"));
        QVERIFY(second->state().selectable);
        QVERIFY(!second->state().selected);
        QVERIFY(bar->child(0)->state().selected);
        // Pressing through the accessibility interface has to open the tab just as a mouse press
        // does. The state is read again afterwards, because the earlier one was a snapshot. Qt
        // owns these interfaces, so the test deletes none.
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(t.bar->currentIndex(), 1);
        QVERIFY(second->state().selected);
    }

    void panelShowsOnlyShownControlsToScreenReaders()
    {
        QWidget host;
        Panel panel(&host);
        auto *shown = new Label(QStringLiteral("a"), &panel);
        auto *hidden = new Label(QStringLiteral("b"), &panel);
        // The host is never shown, so neither label is really visible on screen. What sets them
        // apart is this explicit hide(), and the panel's child count has to follow that and not
        // actual visibility. Once shown again, the label takes index 1, after the one created
        // before it.
        hidden->hide();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&panel);
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(iface->child(0)->object(), shown);
        QCOMPARE(iface->indexOfChild(QAccessible::queryAccessibleInterface(hidden)), -1);
        hidden->show();
        QCOMPARE(iface->childCount(), 2);
        QCOMPARE(iface->indexOfChild(QAccessible::queryAccessibleInterface(hidden)), 1);
    }

    // The built-in Tahoma becomes everybody's font, even where the system
    // has no Tahoma at all.
    void builtInTahoma()
    {
        Fonts::load();
        // QFontInfo tells which font was really found, while QFont merely repeats what was asked
        // for. The family would otherwise look right even if another font had been put in its
        // place.
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QApplication::font().pointSizeF(), 8.25);
        QFont bold = Fonts::tahoma(9, true);
        QCOMPARE(QFontInfo(bold).family(), QStringLiteral("Tahoma"));
        QVERIFY(QFontInfo(bold).bold());
    }

    void textBoxKeepsCrLfAndIsLocked()
    {
        Fixture f;
        const QString text = QStringLiteral("  Январь\r\n  Март");
        f.text->setText(text);
        QCOMPARE(f.text->text(), text);
        // The document holds two paragraphs and no CR LF of its own, yet text() must give back the
        // exact string it was set from, leading spaces included.
        QCOMPARE(f.text->document()->blockCount(), 2);

        f.text->setFocus();
        QTest::keyClicks(f.text, QStringLiteral("xyz"));
        QTest::keyClick(f.text, Qt::Key_Backspace);
        QTest::keyClick(f.text, Qt::Key_Delete);
        QCOMPARE(f.text->text(), text);

        f.text->selectAll();
        // In a selection the line break is one paragraph separator instead of two characters. The
        // text has 8 + 2 + 6 = 16 characters, so 15 are selected.
        QCOMPARE(f.text->textCursor().selectedText().size(), text.size() - 1);
    }

    void etchedPanelLayout_data()
    {
        using Line = EtchedPanel::Line;
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<Line>("top");
        QTest::addColumn<Line>("bottom");
        QTest::addColumn<Line>("right");
        QTest::addColumn<Line>("left");
        // Lines are given in twips, 15 to the pixel, so this panel is 415 by 2 pixels. Top and
        // bottom stop at 6225 - 15 = 6210 and 6225, the light row lies at 30 - 15 = 15, and the
        // left line ends at 30 - 30 = 0, which leaves it without length.
        QTest::newRow("separator 6225 x 30")
            << QSize(6225, 30) << Line{15, 0, 6210, 0, QPalette::Dark}
            << Line{0, 15, 6225, 15, QPalette::Light} << Line{6210, 0, 6210, 15, QPalette::Light}
            << Line{0, 0, 0, 0, QPalette::Dark};
        QTest::newRow("design size 5265 x 2460")
            << QSize(5265, 2460) << Line{15, 0, 5250, 0, QPalette::Dark}
            << Line{0, 2445, 5265, 2445, QPalette::Light}
            << Line{5250, 0, 5250, 2445, QPalette::Light} << Line{0, 0, 0, 2430, QPalette::Dark};
    }

    void etchedPanelLayout()
    {
        QFETCH(QSize, twips);
        QFETCH(EtchedPanel::Line, top);
        QFETCH(EtchedPanel::Line, bottom);
        QFETCH(EtchedPanel::Line, right);
        QFETCH(EtchedPanel::Line, left);
        const QSize pixels = twips / 15;
        QWidget host;
        host.resize(800, 400);
        host.show(); // resizes reach shown controls at once
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        EtchedPanel once(&host);
        once.show();
        once.resize(pixels);
        // The second panel is first made twice as large and then brought back. Its lines have to
        // match those of the panel sized once, so they must follow from the present size and not
        // build up from earlier ones.
        EtchedPanel twice(&host);
        twice.show();
        twice.resize(pixels * 2);
        twice.resize(pixels);
        for (const EtchedPanel *panel : {&once, &twice}) {
            // The positions in lines() are fixed: top, bottom, right, left. The comparisons below
            // depend on that order.
            QCOMPARE(panel->lines()[0], top);
            QCOMPARE(panel->lines()[1], bottom);
            QCOMPARE(panel->lines()[2], right);
            QCOMPARE(panel->lines()[3], left);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(&once)->role(), QAccessible::Separator);
    }

    // At two pixels high: dark over light, the light row across the whole
    // width, the dark one from the second pixel to the last but one, and the
    // right edge's light mark above the light row.
    void etchedPanelDrawsAnEtchedLine()
    {
        QWidget host;
        EtchedPanel panel(&host);
        // In twips this is 300 by 30, so the top line runs from 15 to 285, or pixel 1 to 19. The
        // end point is not drawn, which makes 18 the last dark pixel and leaves pixel 19 to the
        // light mark of the right edge.
        panel.resize(20, 2);
        const QImage image = panel.grab().toImage();
        const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
        const QRgb light = panel.palette().color(QPalette::Light).rgb();
        // The left line has no length and draws nothing.
        QCOMPARE(image.pixel(0, 0), panel.palette().color(QPalette::Button).rgb());
        for (int x = 1; x <= 18; ++x)
            QCOMPARE(image.pixel(x, 0), dark);
        for (int x = 0; x < 20; ++x)
            QCOMPARE(image.pixel(x, 1), light);
        QCOMPARE(image.pixel(19, 0), light);
    }

    void etchedPanelPassesPressesOn_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("left on the dark line") << Qt::LeftButton << QPoint(5, 0);
        QTest::newRow("right on the light line") << Qt::RightButton << QPoint(7, 1);
        // Nothing is drawn at this corner, yet a press there has to count: the whole rectangle
        // reacts, not just its lines.
        QTest::newRow("middle at the start") << Qt::MiddleButton << QPoint(0, 0);
    }

    void etchedPanelPassesPressesOn()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        QWidget window;
        window.resize(100, 50);
        auto *panel = new EtchedPanel(&window);
        panel->setGeometry(10, 10, 40, 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy presses(panel, &EtchedPanel::pressed);
        // The table's points are relative to the panel, so its position is added for the window:
        // (7, 1) becomes (17, 11). The signal must report the point relative to the panel again.
        // Shift is held to show that it does not keep the press from being reported.
        QTest::mousePress(window.windowHandle(), button, Qt::ShiftModifier, panel->pos() + at);
        QTest::mouseRelease(window.windowHandle(), button, Qt::ShiftModifier, panel->pos() + at);
        QCOMPARE(presses.count(), 1);
        QCOMPARE(presses.first().at(0).value<Qt::MouseButton>(), button);
        QCOMPARE(presses.first().at(1).toPointF(), QPointF(at));
    }

    void cursorFromFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("custom");
        QFile hand(art("hand.cur"));
        QVERIFY(hand.open(QIODevice::ReadOnly));
        const QByteArray cursor = hand.readAll();
        // The two arrays share their bytes until the next line writes to one of them. That write
        // gives the icon its own copy, so the row for the hand still gets the untouched cursor.
        QByteArray icon = cursor;
        icon[2] = 1; // the same bytes typed as an icon
        QTest::newRow("the hand") << cursor << true;
        QTest::newRow("an icon is no cursor") << icon << false;
        QTest::newRow("cut short") << cursor.left(10) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void cursorFromFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, custom);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(bytes);
        // Closing writes the buffered bytes out before the loader opens the file by name. The file
        // stays on disk until the object is destroyed at the end of the test.
        file.close();
        const QCursor cursor = Cursors::fromFile(file.fileName());
        // Bytes that don't hold a cursor give the plain arrow, not an error. A cursor made from a
        // picture reports the bitmap shape, and its hot spot and size are then compared with those
        // of the hand.
        QCOMPARE(cursor.shape(), custom ? Qt::BitmapCursor : Qt::ArrowCursor);
        if (custom) {
            QCOMPARE(cursor.hotSpot(), QPoint(6, 0));
            QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
        }
    }
};

// Widgets need a running QApplication, which this macro creates before it runs the slots. The
// included moc output is needed because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
