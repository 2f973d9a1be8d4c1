#include "app/QuitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array Caught{SIGTERM, SIGHUP, SIGINT};

// Where the handler writes; -1 while nothing is caught.
volatile sig_atomic_t handlerEnd = -1;

extern "C" void onQuitSignal(int number)
{
    const int saved = errno;
    const char byte = char(number);
    // A full socket already holds a request: this one may go.
    [[maybe_unused]] const ssize_t written = ::write(handlerEnd, &byte, 1);
    errno = saved;
}

} // namespace

class QuitSignalsPrivate
{
public:
    QuitSignalsPrivate(int readEnd, int writeEnd) : readEnd(readEnd), writeEnd(writeEnd) {}
    ~QuitSignalsPrivate()
    {
        // The old actions first, so that no handler writes to a closed end.
        for (std::size_t i = 0; i < Caught.size(); ++i) {
            if (taken[i])
                ::sigaction(Caught[i], &previous[i], nullptr);
        }
        handlerEnd = -1;
        ::close(readEnd);
        ::close(writeEnd);
    }

    const int readEnd;
    const int writeEnd;
    std::array<struct sigaction, Caught.size()> previous{};
    std::array<bool, Caught.size()> taken{};
};

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return; // the signals end the program as they always have
    d = std::make_unique<QuitSignalsPrivate>(ends[0], ends[1]);
    auto *notifier = new QSocketNotifier(d->readEnd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char received[16];
        while (::read(d->readEnd, received, sizeof(received)) > 0) {
        }
        emit quitRequested();
    });

    handlerEnd = d->writeEnd;
    struct sigaction action{};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Caught.size(); ++i) {
        struct sigaction &previous = d->previous[i];
        if (::sigaction(Caught[i], nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        d->taken[i] = ::sigaction(Caught[i], &action, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals() = default;
