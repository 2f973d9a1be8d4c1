// The windows under a desktop theme of another colour, and Qt's own texts.
#include "ui/AboutDialog.h"
#include "look/ClassicPalette.h"
#include "look/Fonts.h"
#include "ui/MainWindow.h"
#include "look/QtTranslation.h"
#include "widgets/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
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

class tst_Theme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Fonts::load();
        QVERIFY(QtTranslation::install());
    }

    void cleanup() { ClassicPalette::apply(); }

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
        ClassicPalette::apply();
        const QImage light = grab();
        QVERIFY(!light.isNull());

        QApplication::setPalette(darkPalette());
        QVERIFY(grab() != light);

        ClassicPalette::apply();
        QCOMPARE(grab(), light);
    }

    void paletteIsTheClassicLightOne()
    {
        const QPalette palette = ClassicPalette::palette();
        QCOMPARE(palette.color(QPalette::Button), QColor(239, 239, 239));
        QCOMPARE(palette.color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(palette.color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(palette.color(QPalette::Highlight), QColor(0, 120, 215));
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0, 120, 215));
    }

    // The text boxes' menu comes from Qt; its words come from Qt's own
    // Russian translation, built in, whatever the locale (the test runs
    // under LC_ALL=C).
    void contextMenuIsRussian_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("copy") << QStringLiteral("edit-copy") << QStringLiteral("Копировать");
        QTest::newRow("select all") << QStringLiteral("select-all")
                                    << QStringLiteral("Выделить всё");
    }

    void contextMenuIsRussian()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        MainWindow window;
        window.load();
        auto *box = window.findChild<TextBox *>(QStringLiteral("monthsText"));
        QVERIFY(box);
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        const auto *found = menu->findChild<QAction *>(action);
        QVERIFY(found);
        QCOMPARE(plainText(found), text);
    }
};

QTEST_MAIN(tst_Theme)
#include "tst_theme.moc"
