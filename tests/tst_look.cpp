// SPDX-License-Identifier: LicenseRef-proprietary

// The look: the program's style and palette under a desktop theme of another
// colour, its focus mark, the built-in Tahoma, the hand cursor, and Qt's own
// texts in Russian (the test runs under LC_ALL=C).
#include "look/Cursors.h"
#include "look/Fonts.h"
#include "look/Look.h"
#include "look/Style.h"
#include "tests/support/ReadableStrings.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "widgets/ReadOnlyText.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTemporaryFile>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// What a dark desktop theme hands the program: every role dark or inverted.
QPalette darkPalette()
{
    const QColor ground(45, 45, 48);
    const QColor face(60, 60, 64);
    const QColor ink(230, 230, 230);
    QPalette dark(ink, face, face.lighter(), face.darker(), face, ink, ink, ground, ground);
    dark.setColor(QPalette::Highlight, QColor(200, 120, 0));
    dark.setColor(QPalette::ToolTipBase, ground);
    dark.setColor(QPalette::PlaceholderText, ink);
    return dark;
}

// The program's palette, as start-up gives it.
void applyOwnPalette()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
}

using Grab = std::function<QImage()>;

QImage grabMainWindow()
{
    MainWindow window;
    window.load();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return window.grab().toImage();
}

QImage grabAbout()
{
    QWidget owner;
    AboutDialog about(&owner);
    about.show();
    if (!QTest::qWaitForWindowExposed(&about))
        return {};
    return about.grab().toImage();
}

QString plainText(const QAction *action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

} // namespace

Q_DECLARE_METATYPE(Grab)

class tst_Look : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Look::apply();
        QVERIFY(qobject_cast<Style *>(QApplication::style()));
    }

    void cleanup() { applyOwnPalette(); }

    // A dark desktop palette changes no pixel once the program has set its
    // own, as start-up does; without it the same window does change.
    void aDarkDesktopChangesNoPixel_data()
    {
        QTest::addColumn<Grab>("grab");
        QTest::newRow("main window") << Grab(grabMainWindow);
        QTest::newRow("About window") << Grab(grabAbout);
    }

    void aDarkDesktopChangesNoPixel()
    {
        QFETCH(Grab, grab);
        applyOwnPalette();
        const QImage light = grab();
        QVERIFY(!light.isNull());

        QApplication::setPalette(darkPalette());
        QVERIFY(grab() != light);

        applyOwnPalette();
        QCOMPARE(grab(), light);
    }

    void paletteIsTheClassicLightOne()
    {
        const QPalette palette = Style().standardPalette();
        QCOMPARE(palette.color(QPalette::Button), QColor(239, 239, 239));
        QCOMPARE(palette.color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(palette.color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(palette.color(QPalette::Highlight), QColor(0, 120, 215));
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0, 120, 215));
        QCOMPARE(QApplication::palette().color(QPalette::Button), QColor(239, 239, 239));
    }

    // The focus mark is dotted black, one pixel on and one off, along the
    // inside of its rectangle, and only once the keyboard has moved the
    // focus in the window.
    void focusMarkIsDottedAfterKeyboardUse_data()
    {
        QTest::addColumn<bool>("keyboardUsed");
        QTest::newRow("mouse alone") << false;
        QTest::newRow("keyboard used") << true;
    }

    void focusMarkIsDottedAfterKeyboardUse()
    {
        QFETCH(bool, keyboardUsed);
        const QColor face(239, 239, 239);
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(face);
        QStyleOptionFocusRect mark;
        mark.rect = QRect(1, 1, 10, 6);
        mark.state = QStyle::State_HasFocus;
        if (keyboardUsed)
            mark.state |= QStyle::State_KeyboardFocusChange;
        {
            QPainter painter(&image);
            Style().drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter);
        }
        if (!keyboardUsed) {
            QImage untouched(image.size(), image.format());
            untouched.fill(face);
            QCOMPARE(image, untouched);
            return;
        }
        // Dots along the four edges, one on and one off; nothing else.
        const QRect edges = mark.rect;
        const QRect inside = edges.adjusted(1, 1, -1, -1);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!edges.contains(x, y) || inside.contains(x, y))
                    QCOMPARE(image.pixelColor(x, y), face);
            }
        }
        for (int x = edges.left(); x < edges.right(); ++x) {
            QVERIFY(image.pixelColor(x, edges.top()) != image.pixelColor(x + 1, edges.top()));
            QVERIFY(image.pixelColor(x, edges.bottom()) != image.pixelColor(x + 1, edges.bottom()));
        }
        for (int y = edges.top() + 1; y < edges.bottom() - 1; ++y)
            QVERIFY(image.pixelColor(edges.left(), y) != image.pixelColor(edges.left(), y + 1));
        QCOMPARE(image.pixelColor(edges.left() + 1, edges.top()), QColor(Qt::black));
    }

    // The built-in Tahoma becomes everybody's font, even where the system
    // has no Tahoma at all.
    void builtInTahoma()
    {
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QApplication::font().pointSizeF(), 8.25);
        QFont bold = Fonts::tahoma(9, true);
        QCOMPARE(QFontInfo(bold).family(), QStringLiteral("Tahoma"));
        QVERIFY(QFontInfo(bold).bold());
    }

    void cursorFromFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("custom");
        QFile hand(QStringLiteral(":/art/hand.cur"));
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

    // The text boxes' menu comes from Qt; its words come from Qt's own
    // Russian translation, built in, whatever the locale.
    void contextMenuIsRussian_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("copy") << QStringLiteral("edit-copy") << QStringLiteral("Копировать");
        QTest::newRow("select all")
            << QStringLiteral("select-all") << QStringLiteral("Выделить всё");
    }

    void contextMenuIsRussian()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        MainWindow window;
        window.load();
        auto *box = window.findChild<ReadOnlyText *>(QStringLiteral("monthsText"));
        QVERIFY(box);
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        const auto *found = menu->findChild<QAction *>(action);
        QVERIFY(found);
        QCOMPARE(plainText(found), text);
    }
};

QTEST_MAIN(tst_Look)
#include "tst_look.moc"
