#include "ActivationServer.h"
#include "Form.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// Real copies of the program on a private X server, each test with a
// runtime directory of its own, as a fresh user session would give.
namespace {

const QString Program = QStringLiteral(LUNARO_BINARY);
const QString MainTitle = QStringLiteral("Lunaro 1.0.5");
constexpr int StartTimeoutMs = 10000;
constexpr int QuickEndMs = 2000;

QString xwininfo(const QStringList &arguments)
{
    QProcess probe;
    probe.start(QStringLiteral("xwininfo"), arguments);
    probe.waitForFinished();
    return QString::fromLocal8Bit(probe.readAllStandardOutput());
}

// How many top-level windows bear the title.
int windowsTitled(const QString &title)
{
    const QString needle = QLatin1Char('"') + title + QLatin1Char('"');
    return xwininfo({QStringLiteral("-root"), QStringLiteral("-tree")}).count(needle);
}

bool windowViewable(const QString &title)
{
    return xwininfo({QStringLiteral("-name"), title}).contains(QLatin1String("IsViewable"));
}

class Session
{
public:
    Session() { QVERIFY(runtime.isValid()); }

    std::unique_ptr<QProcess> start(const QProcessEnvironment &changes = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("lunaro.instance.debug=true"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (const QString &key : changes.keys()) {
            const QString value = changes.value(key);
            if (value.isEmpty())
                environment.remove(key);
            else
                environment.insert(key, value);
        }
        process->setProcessEnvironment(environment);
        process->start(Program, {});
        process->waitForStarted();
        return process;
    }

    // Starts the first copy and waits for its main window on screen.
    std::unique_ptr<QProcess> startFirst()
    {
        auto first = start();
        if (!QTest::qWaitFor([] { return windowViewable(MainTitle); }, StartTimeoutMs))
            qWarning("the main window did not appear");
        return first;
    }

    QString channel() const { return runtime.filePath(QStringLiteral("Lunaro.socket")); }

    QTemporaryDir runtime;
};

bool heardActivation(QProcess *first)
{
    return QTest::qWaitFor(
        [first] { return first->readAllStandardError().contains("activation requested"); },
        StartTimeoutMs);
}

void stop(QProcess *process)
{
    process->kill();
    process->waitForFinished();
}

// A second copy must not need a display at all: without one it could not
// show a window even by mistake.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment changes;
    changes.insert(QStringLiteral("DISPLAY"), QString());
    changes.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
    return changes;
}

} // namespace

class tst_Instance : public QObject
{
    Q_OBJECT

private slots:
    void firstStartShowsTheMainWindow()
    {
        Session session;
        auto first = session.startFirst();
        QVERIFY(windowViewable(MainTitle));
        QCOMPARE(first->state(), QProcess::Running);
        stop(first.get());
    }

    void secondStartActivatesTheFirstAndEnds_data()
    {
        QTest::addColumn<bool>("withDisplay");
        QTest::newRow("with a display") << true;
        QTest::newRow("without a display") << false;
    }

    void secondStartActivatesTheFirstAndEnds()
    {
        QFETCH(bool, withDisplay);
        Session session;
        auto first = session.startFirst();
        first->readAllStandardError();

        QElapsedTimer clock;
        clock.start();
        auto second = session.start(withDisplay ? QProcessEnvironment() : withoutDisplay());
        QVERIFY(second->waitForFinished(QuickEndMs));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(clock.elapsed() < QuickEndMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(heardActivation(first.get()));
        QCOMPARE(windowsTitled(MainTitle), 1);
        QCOMPARE(first->state(), QProcess::Running);
        stop(first.get());
    }

    void aKilledFirstDoesNotLockOthersOut()
    {
        Session session;
        auto first = session.startFirst();
        stop(first.get()); // SIGKILL: no chance to clean up
        QTRY_COMPARE(windowsTitled(MainTitle), 0);

        auto next = session.startFirst();
        QVERIFY(windowViewable(MainTitle));
        QCOMPARE(next->state(), QProcess::Running);
        next->readAllStandardError();
        // and it listens: a further copy reaches it
        auto copy = session.start(withoutDisplay());
        QVERIFY(copy->waitForFinished(QuickEndMs));
        QCOMPARE(copy->exitCode(), 0);
        QVERIFY(heardActivation(next.get()));
        stop(next.get());
    }

    void tenStartsAtOnceLeaveOne()
    {
        Session session;
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < 10; ++i)
            copies.push_back(session.start());
        QVERIFY(QTest::qWaitFor([] { return windowViewable(MainTitle); }, StartTimeoutMs));
        int running = 0;
        for (auto &copy : copies) {
            copy->waitForFinished(QuickEndMs);
            if (copy->state() == QProcess::Running) {
                ++running;
            } else {
                QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
                QCOMPARE(copy->exitCode(), 0);
            }
        }
        QCOMPARE(running, 1);
        QCOMPARE(windowsTitled(MainTitle), 1);
        for (auto &copy : copies)
            stop(copy.get());
    }

    void noiseOnTheChannelIsDropped()
    {
        Session session;
        auto first = session.startFirst();
        first->readAllStandardError();

        QLocalSocket noise;
        noise.connectToServer(session.channel());
        QVERIFY(noise.waitForConnected(1000));
        QByteArray bytes(4096, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(QRandomGenerator::global()->generate());
        bytes[0] = 'x'; // never the start of a real request
        noise.write(bytes);
        noise.waitForBytesWritten(1000);

        // A peer that starts well and then stalls holds nothing up.
        QLocalSocket stalled;
        stalled.connectToServer(session.channel());
        QVERIFY(stalled.waitForConnected(1000));
        stalled.write("activ");
        stalled.waitForBytesWritten(1000);

        QTest::qWait(200);
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(!first->readAllStandardError().contains("activation requested"));

        auto second = session.start(withoutDisplay());
        QVERIFY(second->waitForFinished(QuickEndMs));
        QVERIFY(heardActivation(first.get()));
        stop(first.get());
    }

    void noDisplaySaysSoInOneLine_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("none set") << QString();
        QTest::newRow("unreachable") << QStringLiteral(":97");
    }

    void noDisplaySaysSoInOneLine()
    {
        QFETCH(QString, display);
        Session session;
        QProcessEnvironment changes = withoutDisplay();
        if (!display.isEmpty())
            changes.insert(QStringLiteral("DISPLAY"), display);
        auto lone = session.start(changes);
        QVERIFY(lone->waitForFinished(StartTimeoutMs));
        QCOMPARE(lone->exitStatus(), QProcess::NormalExit);
        QCOMPARE(lone->exitCode(), 1);
        const QString said = QString::fromLocal8Bit(lone->readAllStandardError()).trimmed();
        QVERIFY2(!said.contains(QLatin1Char('\n')), qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("display")), qPrintable(said));
    }

    // In process: the running copy's side of an activation.
    void activationRestoresAndRaises()
    {
        Session session;
        qputenv("XDG_RUNTIME_DIR", session.runtime.path().toLocal8Bit());
        Form form;
        form.setClientSize({200, 100});
        ActivationServer channel(QStringLiteral("Probe"), &form);
        QVERIFY(channel.isListening());
        connect(&channel, &ActivationServer::Activate, &form, &Form::bringToFront);

        form.showMinimized();
        QTRY_VERIFY(form.isMinimized());
        ActivationServer::AppActivate(QStringLiteral("Probe"));
        QTRY_VERIFY(!form.isMinimized());
        QTRY_VERIFY(form.isActiveWindow());

        // A modal window open over it comes to the front instead.
        QDialog modal(&form);
        modal.setModal(true);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        form.activateWindow();
        ActivationServer::AppActivate(QStringLiteral("Probe"));
        QTRY_VERIFY(modal.isActiveWindow());
    }
};

QTEST_MAIN(tst_Instance)
#include "tst_instance.moc"
