#include "DropDownList.h"
#include "Fonts.h"
#include "Form1.h"
#include "FormAbout.h"
#include "Label.h"
#include "PictureBox.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <unistd.h>

// A day's use in a few seconds: the program must neither grow nor keep
// anything of a closed About window.
namespace {

constexpr long MaxGrowthBytes = 1024 * 1024;

// AddressSanitizer holds freed memory back in quarantine, so resident memory
// says nothing there; LeakSanitizer watches for leaks instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentMemoryMeans = false;
#else
constexpr bool ResidentMemoryMeans = true;
#endif
constexpr int CalculatePresses = 10000;
constexpr int CalculateWarmUp = 500;
constexpr int AboutCycles = 200;
constexpr int AboutWarmUp = 20;

long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * sysconf(_SC_PAGESIZE);
}

QPoint centreOf(const QWidget *window, const char *name)
{
    const auto *control = window->findChild<QWidget *>(QLatin1String(name));
    return control->mapTo(window, control->rect().center());
}

} // namespace

class tst_Soak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::load(); }

    void calculateThousandsOfTimes()
    {
        Form1 form;
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWindow *window = form.windowHandle();
        auto *months = form.findChild<DropDownList *>(QStringLiteral("Combo1"));
        auto *ages = form.findChild<DropDownList *>(QStringLiteral("Combo2"));
        const QPoint calculate = centreOf(&form, "Image1");
        const QPoint firstTab = centreOf(&form, "Image17");
        const QPoint secondTab = centreOf(&form, "Image18");
        auto *result = form.findChild<Label *>(QStringLiteral("Label4"));

        long before = 0;
        for (int press = 0; press < CalculateWarmUp + CalculatePresses; ++press) {
            if (press == CalculateWarmUp)
                before = residentBytes();
            if (press % 100 == 0) // a tab change now and then
                QTest::mouseClick(window, Qt::LeftButton, {}, press % 200 ? secondTab : firstTab);
            ages->setListIndex(press % ages->listCount());
            months->setListIndex((press / 19) % months->listCount());
            QTest::mouseClick(window, Qt::LeftButton, {}, calculate + QPoint(press % 3, 0));
            QVERIFY(result->caption() != QLatin1String("НЕ ОПРЕДЕЛЕН"));
        }
        const long growth = residentBytes() - before;
        qInfo("resident memory: %ld KiB after warm-up, grew by %ld KiB over %d presses",
              before / 1024, growth / 1024, CalculatePresses);
        if (ResidentMemoryMeans)
            QVERIFY2(growth < MaxGrowthBytes, qPrintable(QString::number(growth)));
    }

    void openAndCloseAboutHundredsOfTimes()
    {
        Form1 form;
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint aboutButton = centreOf(&form, "Image5");
        qsizetype widgetsBefore = 0;

        long before = 0;
        for (int cycle = 0; cycle < AboutWarmUp + AboutCycles; ++cycle) {
            if (cycle == AboutWarmUp)
                before = residentBytes();
            bool opened = false;
            QTimer::singleShot(0, &form, [&opened, cycle] {
                auto *about = qobject_cast<FormAbout *>(QApplication::activeModalWidget());
                if (!about)
                    return;
                opened = true;
                QWindow *window = about->windowHandle();
                const QPointer<FormAbout> still = about;
                QTest::mouseMove(window, centreOf(about, "Mail1") + QPoint(cycle % 3, 0));
                QTest::mouseMove(window, centreOf(about, "Mail0") + QPoint(cycle % 3, 0));
                QTest::mouseMove(window, QPoint(300, 150 + cycle % 3));
                QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(about, "Image5"));
                if (still) // the click did not reach it
                    still->close();
            });
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                              aboutButton + QPoint(cycle % 3, 0));
            QVERIFY(opened);
            // Qt keeps one helper widget of its own from the first modal
            // window on: count from after the first cycle.
            if (cycle == 0)
                widgetsBefore = QApplication::allWidgets().size();
            QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
        }
        const long growth = residentBytes() - before;
        qInfo("resident memory: %ld KiB after warm-up, grew by %ld KiB over %d About windows",
              before / 1024, growth / 1024, AboutCycles);
        if (ResidentMemoryMeans)
            QVERIFY2(growth < MaxGrowthBytes, qPrintable(QString::number(growth)));
    }
};

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
