// SPDX-License-Identifier: LicenseRef-proprietary

#include "instance/ActivationChannel.h"

#include "instance/UserObjectSecurity_win.h"
#include "instance/UserSession.h"

#include <QByteArray>
#include <QWinEventNotifier>

#include <qt_windows.h>

namespace {

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// The answer's event, named after the request's.
QString answerName(const QString &requestName)
{
    return requestName + QLatin1String(" answer");
}

} // namespace

class ActivationChannelPrivate
{
public:
    ActivationChannelPrivate(HANDLE requestEvent, HANDLE answerEvent)
        : request(requestEvent)
        , answer(answerEvent)
    {
    }
    ~ActivationChannelPrivate()
    {
        // The wait on the event ends before the event does.
        notifier.setEnabled(false);
        ::CloseHandle(request);
        ::CloseHandle(answer);
    }

    const HANDLE request;
    const HANDLE answer;
    QWinEventNotifier notifier{request};
};

ActivationChannel::ActivationChannel(const QString &title, QObject *parent)
    : QObject(parent)
{
    const QString name = UserSession::objectName(title, UserSession::Channel);
    if (name.isEmpty())
        return;
    // Manual-reset, and made first: whoever finds the request's event finds
    // this one too. A second start clears it before it asks, so an answer
    // it sees is one given after its request, however many ask at once.
    UserObjectSecurity security;
    HANDLE answer = ::CreateEventW(security.attributes(), TRUE, FALSE, wide(answerName(name)));
    if (!answer) {
        cannotListen(answerName(name), "error " + QByteArray::number(quint32(::GetLastError())));
        return;
    }
    // Auto-reset: the wait that sees a request also clears it, so requests
    // that come close together bring the window forward once, and are all
    // answered.
    HANDLE request = ::CreateEventW(security.attributes(), FALSE, FALSE, wide(name));
    if (!request) {
        cannotListen(name, "error " + QByteArray::number(quint32(::GetLastError())));
        ::CloseHandle(answer);
        return;
    }
    d = std::make_unique<ActivationChannelPrivate>(request, answer);
    connect(&d->notifier, &QWinEventNotifier::activated, this, [this] {
        requestArrived();
        ::SetEvent(d->answer);
    });
}

ActivationChannel::~ActivationChannel() = default;

ActivationChannel::Outcome
ActivationChannel::requestActivation(const QString &title, int timeoutMs,
                                     const QByteArray & /*Windows has no tokens*/,
                                     const QByteArray & /*nor start-up ids*/)
{
    const QString name = UserSession::objectName(title, UserSession::Channel);
    if (name.isEmpty())
        return Outcome::NobodyListening;
    // Opened, never made: a copy still starting has no window to bring
    // forward yet, and will open it in front anyway.
    // Events that are there but may not be opened are a copy's that this
    // one cannot reach (made before the objects were the user's, elevated).
    const auto unopened = [] {
        return ::GetLastError() == ERROR_ACCESS_DENIED ? Outcome::Unanswered
                                                       : Outcome::NobodyListening;
    };
    HANDLE request = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, wide(name));
    if (!request)
        return unopened();
    HANDLE answer = ::OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, wide(answerName(name)));
    if (!answer) {
        const Outcome outcome = unopened();
        ::CloseHandle(request);
        return outcome;
    }
    ::ResetEvent(answer);
    // Windows lets a process take the foreground only when the foreground
    // one allows it; this copy, just started by the user, is that one.
    ::AllowSetForegroundWindow(ASFW_ANY);
    ::SetEvent(request);
    const DWORD waited = ::WaitForSingleObject(answer, DWORD(qMax(timeoutMs, 0)));
    ::CloseHandle(answer);
    ::CloseHandle(request);
    return waited == WAIT_OBJECT_0 ? Outcome::Activated : Outcome::Unanswered;
}
