#include "DropDownList.h"
#include "Form.h"
#include "Label.h"
#include "Mouse.h"
#include "Panel.h"
#include "PictureBox.h"
#include "Shape.h"
#include "TextBox.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

using MouseSpyArgs = QList<QVariant>;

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
};

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
