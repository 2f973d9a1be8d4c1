// SPDX-License-Identifier: LicenseRef-proprietary

#include "instance/ActivationChannel.h"
#include "instance/InstanceLock.h"
#include "instance/UserObjectSecurity_win.h"
#include "instance/UserSession.h"
#include "tests/support/Copies.h"
#include "tests/support/ReadableStrings.h"
#include "tests/support/Version.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include <qt_windows.h>
#include <sddl.h>

// Real copies of the program, as Windows itself sees them: the windows are
// found, moved aside and clicked through the Windows API.
namespace {

using Copies::heardActivation;
using Copies::QuickEndMs;
using Copies::StartTimeoutMs;
using Copies::stop;

const QString Program = QStringLiteral(LUNARO_BINARY);
const QString ProductName = QStringLiteral("Lunaro");
const QString MainTitle = Version::mainTitle();
const QString AboutTitle = QStringLiteral("О программе");
constexpr QSize ClientSize(400, 297);
constexpr QPoint AboutButton(61, 278);

// The visible top-level windows bearing the title.
std::vector<HWND> windowsTitled(const QString &title)
{
    struct Search
    {
        QString title;
        std::vector<HWND> found;
    } search{title, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *searching = reinterpret_cast<Search *>(data);
            wchar_t text[256];
            const int length = ::GetWindowTextW(window, text, int(std::size(text)));
            if (::IsWindowVisible(window)
                && QString::fromWCharArray(text, length) == searching->title)
                searching->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND windowTitled(const QString &title)
{
    const std::vector<HWND> found = windowsTitled(title);
    return found.size() == 1 ? found.front() : nullptr;
}

HWND waitForWindow(const QString &title)
{
    HWND window = nullptr;
    const bool found = QTest::qWaitFor([&] { return (window = windowTitled(title)) != nullptr; },
                                       StartTimeoutMs);
    return found ? window : nullptr;
}

QSize clientSize(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    return {int(client.right - client.left), int(client.bottom - client.top)};
}

// A real click, through Windows' input queue, at a place in the client area.
void clickInWindow(HWND window, QPoint at)
{
    POINT point{at.x(), at.y()};
    ::ClientToScreen(window, &point);
    ::SetCursorPos(point.x, point.y);
    INPUT presses[2] = {};
    presses[0].type = presses[1].type = INPUT_MOUSE;
    presses[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    presses[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, presses, sizeof(INPUT));
}

std::unique_ptr<QProcess> start()
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = Copies::environment();
    // A window program logs to the debugger unless told otherwise.
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    process->start(Program, {});
    process->waitForStarted();
    return process;
}

// Starts the first copy and waits for its main window; none when the window
// never came (the copy is stopped then).
std::unique_ptr<QProcess> startFirst()
{
    auto first = start();
    if (!waitForWindow(MainTitle)) {
        stop(first.get());
        return {};
    }
    return first;
}

// False when the About window never came.
bool openAbout(HWND main)
{
    clickInWindow(main, AboutButton);
    return waitForWindow(AboutTitle) != nullptr;
}

// The user's SID, as the process's token gives it.
QByteArray tokenUser()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray user(qsizetype(size), '\0');
    const bool read = size > 0 && ::GetTokenInformation(token, TokenUser, user.data(), size, &size);
    ::CloseHandle(token);
    if (!read)
        return {};
    const PSID sid = reinterpret_cast<const TOKEN_USER *>(user.constData())->User.Sid;
    return QByteArray(static_cast<const char *>(sid), qsizetype(::GetLengthSid(sid)));
}

// The names of the single instance's kernel objects: the lock's mutex, then
// the channel's request and answer events.
QStringList objectNames()
{
    const QString channel = UserSession::objectName(ProductName, UserSession::Channel);
    return {UserSession::objectName(ProductName, UserSession::Lock), channel,
            channel + QLatin1String(" answer")};
}

// The object of that name; the first of objectNames() is the mutex.
HANDLE openObject(const QString &name, DWORD access)
{
    const auto *wide = reinterpret_cast<const wchar_t *>(name.utf16());
    return name == objectNames().front() ? ::OpenMutexW(access, FALSE, wide)
                                         : ::OpenEventW(access, FALSE, wide);
}

// The single instance's objects made as another copy of the user's may have
// made them, yet with a security descriptor that shuts this user out: as an
// elevated copy's default one shuts out a copy that is not elevated. The
// mutex is owned; the channel's events, where made, are nobody's to answer.
class ShutObjects
{
public:
    explicit ShutObjects(bool channelToo)
    {
        const QString sddl = QStringLiteral("D:P(D;;0x1f0003;;;%1)(A;;0x1f0003;;;SY)")
                                 .arg(UserObjectSecurity::userSid());
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                reinterpret_cast<const wchar_t *>(sddl.utf16()), SDDL_REVISION_1, &descriptor,
                nullptr))
            return;
        SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
        names = objectNames();
        if (!channelToo)
            names.resize(1);
        for (const QString &name : std::as_const(names)) {
            const auto *wide = reinterpret_cast<const wchar_t *>(name.utf16());
            handles.push_back(name == names.front()
                                  ? ::CreateMutexW(&attributes, TRUE, wide)
                                  : ::CreateEventW(&attributes, FALSE, FALSE, wide));
        }
        ::LocalFree(descriptor);
    }
    ~ShutObjects()
    {
        for (HANDLE handle : handles) {
            if (handle)
                ::CloseHandle(handle);
        }
    }
    ShutObjects(const ShutObjects &) = delete;
    ShutObjects &operator=(const ShutObjects &) = delete;

    bool isMade() const
    {
        return !handles.empty()
            && std::all_of(handles.begin(), handles.end(), [](HANDLE h) { return h != nullptr; });
    }
    // Whether the system keeps the user out of them, as Windows does; Wine
    // may not.
    bool keepUserOut() const
    {
        for (const QString &name : names) {
            HANDLE opened = openObject(name, SYNCHRONIZE);
            const DWORD error = ::GetLastError();
            if (opened) {
                ::CloseHandle(opened);
                return false;
            }
            if (error != ERROR_ACCESS_DENIED)
                return false;
        }
        return true;
    }

private:
    QStringList names;
    std::vector<HANDLE> handles;
};

} // namespace

class tst_InstanceWin : public QObject
{
    Q_OBJECT

private slots:
    void firstStartShowsTheMainWindow()
    {
        auto first = startFirst();
        QVERIFY(first);
        const HWND main = windowTitled(MainTitle);
        QVERIFY(main);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(main, &owner);
        QCOMPARE(qint64(owner), first->processId());
        QCOMPARE(clientSize(main), ClientSize);
        stop(first.get());
    }

    // The second start brings the first copy's front window forward, shows
    // nothing itself, and ends at once.
    void secondStartActivatesTheFirstAndEnds_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("about");
        QTest::newRow("minimised") << true << false;
        QTest::newRow("behind another window") << false << false;
        QTest::newRow("About open, behind another window") << false << true;
    }

    void secondStartActivatesTheFirstAndEnds()
    {
        QFETCH(bool, minimised);
        QFETCH(bool, about);
        auto first = startFirst();
        QVERIFY(first);
        const HWND main = windowTitled(MainTitle);
        QVERIFY(main);
        if (about)
            QVERIFY(openAbout(main));
        const HWND expected = about ? windowTitled(AboutTitle) : main;
        QVERIFY(expected);

        QWidget other;
        if (minimised) {
            // Wine may undo a minimise that comes before the window manager
            // has taken the new window in: ask until it holds.
            QVERIFY(QTest::qWaitFor(
                [main] {
                    ::ShowWindow(main, SW_MINIMIZE);
                    return ::IsIconic(main) != FALSE;
                },
                StartTimeoutMs));
        } else {
            other.setWindowTitle(QStringLiteral("Other"));
            other.resize(600, 500);
            other.move(0, 0);
            other.show();
            other.activateWindow();
            QTRY_VERIFY(::GetForegroundWindow() == HWND(other.winId()));
        }
        first->readAllStandardError();

        QElapsedTimer clock;
        clock.start();
        auto second = start();
        QVERIFY(second->waitForFinished(QuickEndMs));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(clock.elapsed() < QuickEndMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(heardActivation(first.get()));
        QTRY_VERIFY(!::IsIconic(main));
        QTRY_VERIFY(::GetForegroundWindow() == expected);
        QCOMPARE(windowsTitled(MainTitle).size(), std::size_t(1));
        QCOMPARE(first->state(), QProcess::Running);
        stop(first.get());
    }

    // The kernel lets go of a dead copy's mutex, whatever was open.
    void aKilledFirstDoesNotLockOthersOut_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("main window") << false;
        QTest::newRow("About open") << true;
    }

    void aKilledFirstDoesNotLockOthersOut()
    {
        QFETCH(bool, about);
        auto first = startFirst();
        QVERIFY(first);
        if (about)
            QVERIFY(openAbout(windowTitled(MainTitle)));
        stop(first.get());
        QTRY_VERIFY(windowsTitled(MainTitle).empty());

        auto next = startFirst();
        QVERIFY(next);
        QVERIFY(windowTitled(MainTitle));
        QCOMPARE(next->state(), QProcess::Running);
        next->readAllStandardError();
        // and it listens: a further copy reaches it
        const auto copy = start();
        const QString unheard = Copies::whyNotActivated(next.get(), copy.get());
        QVERIFY2(unheard.isEmpty(), qPrintable(unheard));
        stop(next.get());
    }

    void tenStartsAtOnceLeaveOne()
    {
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < 10; ++i)
            copies.push_back(start());
        QVERIFY(waitForWindow(MainTitle));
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
        QCOMPARE(windowsTitled(MainTitle).size(), std::size_t(1));
        for (auto &copy : copies)
            stop(copy.get());
    }

    // The lock's and the channel's objects are made the user's alone, by the
    // SID the token names whatever its elevation, and labelled medium: a
    // copy that is not elevated may then open and signal the objects of one
    // that is, and each finds the other.
    void theObjectsAreTheUsersAlone()
    {
        const QByteArray user = tokenUser();
        QVERIFY(!user.isEmpty());
        const auto isUser = [&user](PSID sid) {
            return sid && ::EqualSid(sid, PSID(user.constData())) != FALSE;
        };
        UserObjectSecurity security;
        SECURITY_ATTRIBUTES *attributes = security.attributes();
        QVERIFY(attributes);
        QCOMPARE(attributes->bInheritHandle, FALSE);
        const PSECURITY_DESCRIPTOR descriptor = attributes->lpSecurityDescriptor;
        PSID owner = nullptr;
        BOOL defaulted = FALSE;
        QVERIFY(::GetSecurityDescriptorOwner(descriptor, &owner, &defaulted));
        QVERIFY(isUser(owner));
        BOOL present = FALSE;
        PACL dacl = nullptr;
        QVERIFY(::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
        QVERIFY(present && dacl);
        QCOMPARE(dacl->AceCount, WORD(1));
        ACCESS_ALLOWED_ACE *allowed = nullptr;
        QVERIFY(::GetAce(dacl, 0, reinterpret_cast<void **>(&allowed)));
        QCOMPARE(allowed->Header.AceType, BYTE(ACCESS_ALLOWED_ACE_TYPE));
        QVERIFY(isUser(&allowed->SidStart));
        constexpr DWORD allRights = EVENT_ALL_ACCESS | MUTEX_ALL_ACCESS;
        QCOMPARE(allowed->Mask & allRights, allRights);
        PACL sacl = nullptr;
        QVERIFY(::GetSecurityDescriptorSacl(descriptor, &present, &sacl, &defaulted));
        QVERIFY(present && sacl);
        QCOMPARE(sacl->AceCount, WORD(1));
        SYSTEM_MANDATORY_LABEL_ACE *label = nullptr;
        QVERIFY(::GetAce(sacl, 0, reinterpret_cast<void **>(&label)));
        QCOMPARE(label->Header.AceType, BYTE(SYSTEM_MANDATORY_LABEL_ACE_TYPE));
        QCOMPARE(label->Mask, DWORD(SYSTEM_MANDATORY_LABEL_NO_WRITE_UP));
        const PSID level = &label->SidStart;
        QCOMPARE(*::GetSidSubAuthority(level, *::GetSidSubAuthorityCount(level) - 1),
                 DWORD(SECURITY_MANDATORY_MEDIUM_RID));
    }

    // Objects this copy may not open are another copy's all the same: a
    // start asks it to come forward and, where it cannot reach it, says the
    // copy does not answer and fails. Never a window of its own.
    void aCopyWhoseObjectsShutTheUserOutIsStillACopy_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("status");
        QTest::newRow("lock and channel shut") << false << 1;
        QTest::newRow("lock shut, channel open") << true << 0;
    }

    void aCopyWhoseObjectsShutTheUserOutIsStillACopy()
    {
        QFETCH(bool, listening);
        QFETCH(int, status);
        const ShutObjects shut(!listening);
        QVERIFY(shut.isMade());
        if (!shut.keepUserOut())
            QSKIP("The system lets the user open objects whose security descriptor denies it");
        std::unique_ptr<ActivationChannel> channel;
        std::unique_ptr<QSignalSpy> activated;
        if (listening) {
            channel = std::make_unique<ActivationChannel>(ProductName, nullptr);
            QVERIFY(channel->isListening());
            activated = std::make_unique<QSignalSpy>(channel.get(),
                                                     &ActivationChannel::activationRequested);
        }

        QProcess second;
        second.start(Program, {});
        if (activated)
            QVERIFY(activated->wait(StartTimeoutMs));
        QVERIFY(second.waitForFinished(QuickEndMs + ActivationChannel::AnswerTimeoutMs));
        QCOMPARE(second.exitCode(), status);
        QVERIFY(windowsTitled(MainTitle).empty());
        const QString said = QString::fromLocal8Bit(second.readAllStandardError()).trimmed();
        if (status == 0) {
            QVERIFY2(said.isEmpty(), qPrintable(said));
        } else {
            QVERIFY2(said.startsWith(QLatin1String("lunaro: ")) && !said.contains(u'\n')
                         && (said.contains(QLatin1String("does not answer"))
                             || said.contains(QStringLiteral("не отвечает"))),
                     qPrintable(said));
        }
    }

    // Here this test is the first copy: it holds the lock and, while the
    // second start runs, takes no request. Nothing holds the second up for
    // long, and the request waits for the first to look. A first that
    // listens and does not answer is told of in one line, and the start
    // fails. One not listening may be still starting and is waited for a
    // while; one that never listens, as another process of the user's
    // holding the mutex's name, is then told of alike.
    void aFirstThatDoesNotAnswerHoldsUpNothing_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("withinMs");
        QTest::newRow("listening, busy") << true << 1 << QuickEndMs;
        QTest::newRow("never listening") << false << 1 << 10000 + QuickEndMs;
    }

    void aFirstThatDoesNotAnswerHoldsUpNothing()
    {
        QFETCH(bool, listening);
        QFETCH(int, status);
        QFETCH(int, withinMs);
        const InstanceLock lock(ProductName);
        QVERIFY(lock.isEnabled());
        QVERIFY(!lock.isHeldElsewhere());
        std::unique_ptr<ActivationChannel> channel;
        if (listening) {
            channel = std::make_unique<ActivationChannel>(ProductName, nullptr);
            QVERIFY(channel->isListening());
        }

        QElapsedTimer clock;
        clock.start();
        QProcess second;
        second.start(Program, {});
        QVERIFY(second.waitForFinished(withinMs));
        QCOMPARE(second.exitCode(), status);
        QVERIFY2(clock.elapsed() < withinMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(windowsTitled(MainTitle).empty());
        const QString said = QString::fromLocal8Bit(second.readAllStandardError()).trimmed();
        if (status == 0) {
            QVERIFY2(said.isEmpty(), qPrintable(said));
        } else {
            // In the user's language, which Wine takes from the machine's.
            QVERIFY2(said.startsWith(QLatin1String("lunaro: ")) && !said.contains(u'\n')
                         && (said.contains(QLatin1String("does not answer"))
                             || said.contains(QStringLiteral("не отвечает"))),
                     qPrintable(said));
        }
        if (channel) {
            QSignalSpy activated(channel.get(), &ActivationChannel::activationRequested);
            QVERIFY(activated.wait(StartTimeoutMs));
        }
    }
};

QTEST_MAIN(tst_InstanceWin)
#include "tst_instance_win.moc"
