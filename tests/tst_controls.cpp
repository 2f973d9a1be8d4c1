#include "Cursors.h"
#include "DropDownList.h"
#include "Fonts.h"
#include "Form.h"
#include "Label.h"
#include "Mouse.h"
#include "Panel.h"
#include "Panel3d.h"
#include "PictureBox.h"
#include "Shape.h"
#include "TextBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

using MouseSpyArgs = QList<QVariant>;

Q_DECLARE_METATYPE(Panel3d::Line)

namespace QTest {
template<>
char *toString(const Panel3d::Line &line)
{
    return qstrdup(QStringLiteral("(%1, %2)-(%3, %4) role %5")
                       .arg(line.x1).arg(line.y1).arg(line.x2).arg(line.y2).arg(int(line.color))
                       .toLatin1());
}
} // namespace QTest

namespace {

// A window with one control of each kind side by side, as the windows of
// the program place them; mouse events go through the window, as a user's do.
struct Fixture
{
    Fixture()
    {
        form.setClientSize({400, 100});
        picture = place(new PictureBox(&form), {0, 0, 50, 50});
        label = place(new Label(&form), {50, 0, 50, 50});
        shape = place(new Shape(&form), {100, 0, 50, 50});
        list = place(new DropDownList(&form), {150, 0, 60, 24});
        text = place(new TextBox(&form), {210, 0, 60, 50});
        panel = place(new Panel(&form), {270, 0, 60, 50});
        label->setCaption(QStringLiteral("Метка"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    template<typename T>
    T *place(T *control, const QRect &geometry)
    {
        control->setGeometry(geometry);
        return control;
    }

    QWindow *window() const { return form.windowHandle(); }
    static QPoint centreOf(const QWidget *control) { return control->geometry().center(); }

    Form form;
    PictureBox *picture = nullptr;
    Label *label = nullptr;
    Shape *shape = nullptr;
    DropDownList *list = nullptr;
    TextBox *text = nullptr;
    Panel *panel = nullptr;
};

} // namespace

class tst_Controls : public QObject
{
    Q_OBJECT

private slots:
    void listFillingRaisesNoClick()
    {
        QWidget host;
        DropDownList list(&host);
        QSignalSpy clicks(&list, &DropDownList::Click);
        list.addEntry(QStringLiteral("a"));
        QCOMPARE(list.listIndex(), -1);
        list.addEntry(QStringLiteral("b"));
        list.addEntry(QStringLiteral("a"));
        QCOMPARE(list.listCount(), 3);
        QCOMPARE(list.list(0), QStringLiteral("a"));
        QCOMPARE(list.list(1), QStringLiteral("b"));
        QCOMPARE(list.list(2), QStringLiteral("a"));
        list.setListIndex(1);
        clicks.clear();
        list.clear();
        QCOMPARE(list.listIndex(), -1);
        QCOMPARE(clicks.count(), 0);
    }

    void settingTheIndexClicksAtOnce()
    {
        QWidget host;
        DropDownList list(&host);
        for (const char *entry : {"a", "b", "c"})
            list.addEntry(QLatin1String(entry));
        int indexSeenInClick = -2;
        connect(&list, &DropDownList::Click, &list, [&] { indexSeenInClick = list.listIndex(); });
        QSignalSpy clicks(&list, &DropDownList::Click);

        list.setListIndex(2);
        // Raised before setListIndex returned, with the new index in place.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(indexSeenInClick, 2);

        list.setListIndex(2);
        QCOMPARE(clicks.count(), 1);

        list.setListIndex(0);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(indexSeenInClick, 0);
    }

    void userChoiceClicksEvenWhenUnchanged()
    {
        Fixture f;
        for (const char *entry : {"a", "b", "c"})
            f.list->addEntry(QLatin1String(entry));
        f.list->setListIndex(1);
        QSignalSpy clicks(f.list, &DropDownList::Click);

        f.list->showPopup();
        QAbstractItemView *view = f.list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QCOMPARE(view->currentIndex().row(), 1);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(f.list->listIndex(), 1);

        QTest::keyClick(f.list, Qt::Key_Down);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(f.list->listIndex(), 2);
    }

    void mouseArguments_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("buttonArg");
        QTest::addColumn<int>("shiftArg");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << 1 << 0;
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << 2 << 0;
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << 4 << 0;
        QTest::newRow("shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1
                               << 1;
        QTest::newRow("ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier)
                              << 1 << 2;
        QTest::newRow("alt") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier) << 1
                             << 4;
        QTest::newRow("shift+ctrl+alt")
            << Qt::RightButton
            << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 2 << 7;
    }

    void mouseArguments()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, buttonArg);
        QFETCH(int, shiftArg);
        Fixture f;
        QSignalSpy downs(f.picture, &Control::MouseDown);
        QSignalSpy ups(f.picture, &Control::MouseUp);

        const QPoint at(7, 11);
        QTest::mousePress(f.window(), button, modifiers, at);
        QTest::mouseRelease(f.window(), button, modifiers, at);

        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 1);
        for (const MouseSpyArgs &args : {downs.first(), ups.first()}) {
            QCOMPARE(args.at(0).value<short>(), short(buttonArg));
            QCOMPARE(args.at(1).value<short>(), short(shiftArg));
            QCOMPARE(args.at(2).value<float>(), 7 * 15.0f);
            QCOMPARE(args.at(3).value<float>(), 11 * 15.0f);
        }
    }

    void movesArriveWithNoButtonHeld()
    {
        Fixture f;
        QSignalSpy moves(f.picture, &Control::MouseMove);
        QTest::mouseMove(f.window(), {10, 20});
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.first().at(0).value<short>(), short(0));
        QCOMPARE(moves.first().at(2).value<float>(), 150.0f);
        QCOMPARE(moves.first().at(3).value<float>(), 300.0f);
    }

    // The window hears a move only over its own background or over controls
    // that take no mouse events.
    void windowMoveOnlyOverBackground_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("windowHears");
        QTest::newRow("background") << "background" << true;
        QTest::newRow("shape") << "shape" << true;
        QTest::newRow("picture") << "picture" << false;
        QTest::newRow("label") << "label" << false;
        QTest::newRow("drop-down list") << "list" << false;
        QTest::newRow("text box") << "text" << false;
        QTest::newRow("panel") << "panel" << false;
    }

    void windowMoveOnlyOverBackground()
    {
        QFETCH(QString, over);
        QFETCH(bool, windowHears);
        Fixture f;
        const QHash<QString, QPoint> places{
            {QStringLiteral("background"), {200, 80}},
            {QStringLiteral("shape"), Fixture::centreOf(f.shape)},
            {QStringLiteral("picture"), Fixture::centreOf(f.picture)},
            {QStringLiteral("label"), Fixture::centreOf(f.label)},
            {QStringLiteral("list"), Fixture::centreOf(f.list)},
            {QStringLiteral("text"), Fixture::centreOf(f.text)},
            {QStringLiteral("panel"), Fixture::centreOf(f.panel)},
        };
        QSignalSpy windowMoves(&f.form, &Form::MouseMove);
        QTest::mouseMove(f.window(), places.value(over));
        QCOMPARE(windowMoves.count() > 0, windowHears);
    }

    // A press begun on a control keeps the pointer's events there until
    // the release, even over the window's background.
    void pressedControlKeepsTheEvents()
    {
        Fixture f;
        QSignalSpy windowMoves(&f.form, &Form::MouseMove);
        QSignalSpy labelMoves(f.label, &Control::MouseMove);
        QSignalSpy labelUps(f.label, &Control::MouseUp);
        QSignalSpy labelClicks(f.label, &Control::Click);

        QTest::mousePress(f.window(), Qt::LeftButton, {}, Fixture::centreOf(f.label));
        QTest::mouseMove(f.window(), {200, 80});
        QCOMPARE(windowMoves.count(), 0);
        QVERIFY(!labelMoves.isEmpty());
        QCOMPARE(labelMoves.last().at(0).value<short>(), Mouse::LeftButton);
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, {200, 80});
        QCOMPARE(labelUps.count(), 1);
        // Released away from where it began: no click.
        QCOMPARE(labelClicks.count(), 0);
    }

    void clickFollowsPressAndRelease_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left") << Qt::LeftButton << 1;
        QTest::newRow("right") << Qt::RightButton << 0;
        QTest::newRow("middle") << Qt::MiddleButton << 0;
    }

    void clickFollowsPressAndRelease()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, clicks);
        Fixture f;
        QStringList order;
        connect(f.picture, &Control::MouseDown, f.picture, [&] { order << "down"; });
        connect(f.picture, &Control::MouseUp, f.picture, [&] { order << "up"; });
        connect(f.picture, &Control::Click, f.picture, [&] { order << "click"; });
        QTest::mouseClick(f.window(), button, {}, Fixture::centreOf(f.picture));
        QStringList expected{"down", "up"};
        if (clicks)
            expected << "click";
        QCOMPARE(order, expected);
    }

    void takingAPictureSharesIt()
    {
        QWidget host;
        PictureBox store(&host);
        PictureBox shown(&host);
        QPixmap picture(98, 24);
        picture.fill(Qt::blue);
        store.setPicture(picture);
        shown.takePictureOf(&store);
        QCOMPARE(shown.picture().cacheKey(), store.picture().cacheKey());
        QVERIFY(!shown.picture().isNull());
    }

    void labelsHaveTheirOwnFonts()
    {
        QWidget host;
        Label first(&host);
        Label second(&host);
        first.setUnderlined(true);
        QVERIFY(first.isUnderlined());
        QVERIFY(!second.isUnderlined());
        QVERIFY(!host.font().underline());
        first.setUnderlined(false);
        QVERIFY(!first.isUnderlined());
    }

    // The built-in Tahoma becomes everybody's font, even where the system
    // has no Tahoma at all.
    void builtInTahoma()
    {
        Fonts::load();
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
        QCOMPARE(f.text->document()->blockCount(), 2);

        f.text->setFocus();
        QTest::keyClicks(f.text, QStringLiteral("xyz"));
        QTest::keyClick(f.text, Qt::Key_Backspace);
        QTest::keyClick(f.text, Qt::Key_Delete);
        QCOMPARE(f.text->text(), text);

        f.text->selectAll();
        QCOMPARE(f.text->textCursor().selectedText().size(), text.size() - 1);
    }


    void panel3dLayout_data()
    {
        using Line = Panel3d::Line;
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<Line>("line1");
        QTest::addColumn<Line>("line2");
        QTest::addColumn<Line>("line3");
        QTest::addColumn<Line>("line4");
        QTest::newRow("separator 6225 x 30")
            << QSize(6225, 30) << Line{15, 0, 6210, 0, QPalette::Dark}
            << Line{0, 15, 6225, 15, QPalette::Light} << Line{6210, 0, 6210, 15, QPalette::Light}
            << Line{0, 0, 0, 0, QPalette::Dark};
        QTest::newRow("design size 5265 x 2460")
            << QSize(5265, 2460) << Line{15, 0, 5250, 0, QPalette::Dark}
            << Line{0, 2445, 5265, 2445, QPalette::Light}
            << Line{5250, 0, 5250, 2445, QPalette::Light} << Line{0, 0, 0, 2430, QPalette::Dark};
    }

    void panel3dLayout()
    {
        QFETCH(QSize, twips);
        QFETCH(Panel3d::Line, line1);
        QFETCH(Panel3d::Line, line2);
        QFETCH(Panel3d::Line, line3);
        QFETCH(Panel3d::Line, line4);
        const QSize pixels = twips / 15;
        QWidget host;
        host.resize(800, 400);
        host.show(); // resizes reach shown controls at once
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        Panel3d once(&host);
        once.show();
        once.resize(pixels);
        Panel3d twice(&host);
        twice.show();
        twice.resize(pixels * 2);
        twice.resize(pixels);
        for (const Panel3d *panel : {&once, &twice}) {
            QCOMPARE(panel->lines()[0], line1);
            QCOMPARE(panel->lines()[1], line2);
            QCOMPARE(panel->lines()[2], line3);
            QCOMPARE(panel->lines()[3], line4);
        }
    }

    // At two pixels high: dark over light, the light row across the whole
    // width, the dark one from the second pixel to the last but one, and the
    // right edge's light mark above the light row.
    void panel3dDrawsAnEtchedLine()
    {
        QWidget host;
        Panel3d panel(&host);
        panel.resize(20, 2);
        const QImage image = panel.grab().toImage();
        const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
        const QRgb light = panel.palette().color(QPalette::Light).rgb();
        // Line4 has no length and draws nothing.
        QCOMPARE(image.pixel(0, 0), panel.palette().color(QPalette::Button).rgb());
        for (int x = 1; x <= 18; ++x)
            QCOMPARE(image.pixel(x, 0), dark);
        for (int x = 0; x < 20; ++x)
            QCOMPARE(image.pixel(x, 1), light);
        QCOMPARE(image.pixel(19, 0), light);
    }

    void panel3dPassesPressesOn_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("buttonArg");
        QTest::newRow("left on the dark line") << Qt::LeftButton << QPoint(5, 0) << 1;
        QTest::newRow("right on the light line") << Qt::RightButton << QPoint(7, 1) << 2;
        QTest::newRow("middle at the start") << Qt::MiddleButton << QPoint(0, 0) << 4;
    }

    void panel3dPassesPressesOn()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        QFETCH(int, buttonArg);
        Form form;
        form.setClientSize({100, 50});
        auto *panel = new Panel3d(&form);
        panel->setGeometry(10, 10, 40, 2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy downs(panel, &Panel3d::MouseDown);
        QTest::mousePress(form.windowHandle(), button, Qt::ShiftModifier, panel->pos() + at);
        QTest::mouseRelease(form.windowHandle(), button, Qt::ShiftModifier, panel->pos() + at);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(downs.first().at(0).value<short>(), short(buttonArg));
        QCOMPARE(downs.first().at(1).value<float>(), at.x() * 15.0f);
        QCOMPARE(downs.first().at(2).value<float>(), at.y() * 15.0f);
    }

    void cursorFromFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("custom");
        QFile hand(QStringLiteral(LUNARO_ART_DIR "/hand.cur"));
        QVERIFY(hand.open(QIODevice::ReadOnly));
        const QByteArray cursor = hand.readAll();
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
        file.close();
        const QCursor cursor = Cursors::fromFile(file.fileName());
        QCOMPARE(cursor.shape(), custom ? Qt::BitmapCursor : Qt::ArrowCursor);
        if (custom) {
            QCOMPARE(cursor.hotSpot(), QPoint(6, 0));
            QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
        }
    }
};

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
