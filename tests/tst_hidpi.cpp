// The windows at a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2):
// every picture drawn from its drawing at twice the pixels, the rest of the
// design scaled by two.
#include "look/Look.h"
#include "look/Pictures.h"
#include "tests/support/Controls.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "widgets/EtchedRule.h"
#include "widgets/PictureTabBar.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr int Ratio = 2;
constexpr QSize MainWindowDesign{400, 297};
// The rule under the banner hides its last row.
constexpr int BannerRowsShown = 99;
constexpr QSize RuleSize{415, 2};

QString art(const QString &file)
{
    return QStringLiteral(":/art/") + file;
}

// True when every aligned 2 x 2 block is one colour: a picture enlarged.
bool pixelDoubled(const QImage &image)
{
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner
                || image.pixel(x + 1, y + 1) != corner)
                return false;
        }
    }
    return true;
}

// The picture as the window shows it: clear pixels show the button face.
QImage shownOver(const QImage &picture, QRgb face)
{
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(picture.devicePixelRatio());
    shown.fill(face);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) != 0)
                shown.setPixel(x, y, pixel);
        }
    }
    return shown;
}

QImage grabOf(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_HiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Look::apply();
        QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), qreal(Ratio)),
                 "run with QT_SCALE_FACTOR=2");
    }

    void mainWindowIsTheDesignTimesTwo()
    {
        MainWindow window;
        window.load();
        const QImage shot = grabOf(&window);
        QCOMPARE(shot.size(), MainWindowDesign * Ratio);
    }

    // Each picture shown, pixel for pixel, is its drawing at twice the pixels.
    void picturesAreDrawnAtTwice_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("rows");
        QTest::newRow("banner") << false << "page" << "main-banner@2x.jpg" << BannerRowsShown;
        QTest::newRow("About face") << false << "aboutButton" << "about-button-normal@2x.png" << 0;
        QTest::newRow("Calculate face") << false << "calculateButton" << "calculate-button-normal@2x.png" << 0;
        QTest::newRow("open tab") << false << "sexTab" << "sex-tab-open@2x.png" << 0;
        QTest::newRow("closed tab") << false << "monthsTab" << "months-tab-closed@2x.png" << 0;
        QTest::newRow("result picture") << false << "resultPicture" << "result-unknown@2x.png" << 0;
        QTest::newRow("About banner") << true << "page" << "about-banner@2x.jpg" << 0;
        QTest::newRow("Ok face") << true << "okButton" << "ok-button-normal@2x.png" << 0;
    }

    void picturesAreDrawnAtTwice()
    {
        QFETCH(bool, about);
        QFETCH(QString, control);
        QFETCH(QString, file);
        QFETCH(int, rows);
        MainWindow main;
        main.load();
        AboutDialog dialog(&main);
        QWidget *window = about ? static_cast<QWidget *>(&dialog) : &main;
        const QImage shot = grabOf(window);
        const QPoint shownAt = Controls::originOf(window, control.toLatin1().constData());

        const QImage drawing(art(file));
        QVERIFY(!drawing.isNull());
        QImage expected = shownOver(drawing, window->palette().color(QPalette::Button).rgb());
        if (rows)
            expected = expected.copy(0, 0, expected.width(), rows * Ratio);
        // The About window is a pixel narrower than its banner.
        const QPoint origin = shownAt * Ratio;
        const QRect area = QRect(origin, expected.size()).intersected(shot.rect());
        expected = expected.copy(QRect(QPoint(0, 0), area.size()));
        const QImage drawn = shot.copy(area);
        QCOMPARE(drawn, expected);
        QVERIFY(!pixelDoubled(drawn));
    }

    // Rules and frames keep the design's logical pixels: each a whole block
    // of 2 x 2 device pixels of one colour, no gap, no blur.
    void rulesAndFramesAreScaledWhole_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("expected");
        const QList<std::tuple<const char *, QPoint, const char *>> rows{
            {"separator dark, left end", {0, 99}, "dark"},
            {"separator dark, middle", {200, 99}, "dark"},
            {"separator dark, right end", {399, 99}, "dark"},
            {"separator light, left end", {0, 100}, "light"},
            {"separator light, right end", {399, 100}, "light"},
            {"background below", {0, 101}, "face"},
            {"frame, top left", {4, 128}, "frame"},
            {"frame, second ring", {5, 129}, "frame"},
            {"frame, bottom right", {393, 257}, "frame"},
            {"panel inside the frame", {6, 130}, "face"},
            {"below the buttons", {200, 296}, "face"},
        };
        for (const auto &[name, at, expected] : rows)
            QTest::newRow(name) << at << QString::fromLatin1(expected);
    }

    void rulesAndFramesAreScaledWhole()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, expected);
        MainWindow window;
        window.load();
        const QImage shot = grabOf(&window);
        const QPalette palette = window.palette();
        const QColor want = expected == QLatin1String("dark")    ? palette.color(QPalette::Dark)
                            : expected == QLatin1String("light") ? palette.color(QPalette::Light)
                            : expected == QLatin1String("face")  ? palette.color(QPalette::Button)
                                                                 : QColor(145, 200, 255);
        for (int dy = 0; dy < Ratio; ++dy) {
            for (int dx = 0; dx < Ratio; ++dx)
                QCOMPARE(shot.pixelColor(at * Ratio + QPoint(dx, dy)).name(), want.name());
        }
    }

    // An etched rule two design pixels high, as under the banner, drawn at
    // other ratios: every device pixel one of its two colours, none of the
    // face between them (a gap) and no blend of them (a blur).
    void rulesStaySharp_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.25, 1.5, 2.0})
            QTest::addRow("%g", ratio) << ratio;
    }

    void rulesStaySharp()
    {
        QFETCH(qreal, ratio);
        QWidget owner;
        auto *rule = new EtchedRule(&owner);
        rule->setGeometry(0, 0, RuleSize.width(), RuleSize.height());
        QImage image((QSizeF(RuleSize) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        rule->render(&image);

        const QPalette palette = rule->palette();
        const QRgb dark = palette.color(QPalette::Dark).rgb();
        const QRgb light = palette.color(QPalette::Light).rgb();
        const int middle = image.width() / 2;
        QCOMPARE(image.pixel(middle, 0), dark);
        QCOMPARE(image.pixel(middle, image.height() - 1), light);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(middle, y);
            QVERIFY2(pixel == dark || pixel == light,
                     qPrintable(QStringLiteral("row %1: %2").arg(y).arg(QColor(pixel).name())));
        }
    }

    // The hand is drawn at 64 x 64 and points with the same fingertip.
    void handCursorIsDrawnAtTwice()
    {
        MainWindow window;
        const QCursor hand = window.findChild<PictureTabBar *>(QStringLiteral("tabBar"))->cursor();
        QCOMPARE(hand.pixmap().size(), QSize(64, 64));
        QCOMPARE(hand.pixmap().devicePixelRatio(), qreal(Ratio));
        QCOMPARE(hand.hotSpot(), QPoint(6, 0));
    }

    // Between the scales drawn the larger picture is scaled down smoothly,
    // never the smaller one up.
    void inBetweenRatiosScaleTheLargerDown_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1.25") << 1.25 << QSize(123, 30);
        QTest::newRow("1.5") << 1.5 << QSize(147, 36);
    }

    void inBetweenRatiosScaleTheLargerDown()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, size);
        const QPixmap picture =
            Pictures::load(art(QStringLiteral("calculate-button-normal.gif")), ratio);
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        const QPixmap larger(art(QStringLiteral("calculate-button-normal@2x.png")));
        QPixmap smooth = larger.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        smooth.setDevicePixelRatio(ratio);
        QCOMPARE(picture.toImage(), smooth.toImage());
    }

    // Above the larger drawing it is taken as it is, painting scales it: a
    // ratio out of reach costs no more memory than the drawing.
    void ratiosAboveTheDrawingsTakeTheLarger_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("3") << 3.0;
        QTest::newRow("1000") << 1000.0;
        QTest::newRow("infinity") << qInf();
        QTest::newRow("not a number") << qQNaN();
    }

    void ratiosAboveTheDrawingsTakeTheLarger()
    {
        QFETCH(qreal, ratio);
        const QPixmap picture =
            Pictures::load(art(QStringLiteral("calculate-button-normal.gif")), ratio);
        const QImage larger(art(QStringLiteral("calculate-button-normal@2x.png")));
        QCOMPARE(picture.size(), larger.size());
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.toImage().convertToFormat(larger.format()), larger);
    }
};

QTEST_MAIN(tst_HiDpi)
#include "tst_hidpi.moc"
