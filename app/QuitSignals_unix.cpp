#include "app/QuitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array Caught{SIGTERM, SIGHUP, SIGINT};

// The socket pair the handler writes to, open for the life of the process:
// the handlers stay until its very end. -1 while nothing is caught.
int readEnd = -1;
volatile sig_atomic_t handlerEnd = -1;
volatile sig_atomic_t caughtOne = 0;

extern "C" void onQuitSignal(int number)
{
    const int saved = errno;
    caughtOne = 1;
    const char byte = char(number);
    // A full socket already holds a request: this one may go.
    [[maybe_unused]] const ssize_t written = ::write(handlerEnd, &byte, 1);
    errno = saved;
}

} // namespace

class QuitSignalsPrivate
{
public:
    explicit QuitSignalsPrivate(QuitSignals *q) : notifier(readEnd, QSocketNotifier::Read, q) {}

    QSocketNotifier notifier;
};

void QuitSignals::install()
{
    // A closed pipe is an error where it is written to, not an end.
    ::signal(SIGPIPE, SIG_IGN);
    if (readEnd >= 0)
        return;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return; // the signals end the program as they always have
    readEnd = ends[0];
    handlerEnd = ends[1];

    struct sigaction action{};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Caught) {
        struct sigaction previous{};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

bool QuitSignals::requested()
{
    return caughtOne != 0;
}

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    install();
    if (readEnd < 0)
        return;
    d = std::make_unique<QuitSignalsPrivate>(this);
    connect(&d->notifier, &QSocketNotifier::activated, this, [this] {
        char received[16];
        while (::read(readEnd, received, sizeof(received)) > 0) {
        }
        emit quitRequested();
    });
}

QuitSignals::~QuitSignals() = default;
