#include "instance/ActivationChannel.h"

#include "instance/UserSession.h"

#include <QByteArray>
#include <QWinEventNotifier>

#include <qt_windows.h>

namespace {

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

} // namespace

class ActivationChannelPrivate
{
public:
    explicit ActivationChannelPrivate(HANDLE event) : event(event) {}
    ~ActivationChannelPrivate()
    {
        // The wait on the event ends before the event does.
        notifier.setEnabled(false);
        ::CloseHandle(event);
    }

    const HANDLE event;
    QWinEventNotifier notifier{event};
};

ActivationChannel::ActivationChannel(const QString &title, QObject *parent)
    : QObject(parent)
{
    const QString name = UserSession::objectName(title, UserSession::Channel);
    if (name.isEmpty())
        return;
    // Auto-reset: the wait that sees a request also clears it, so requests
    // that come close together bring the window forward once.
    HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, wide(name));
    if (!event) {
        cannotListen(name, "error " + QByteArray::number(quint32(::GetLastError())));
        return;
    }
    d = std::make_unique<ActivationChannelPrivate>(event);
    connect(&d->notifier, &QWinEventNotifier::activated, this, &ActivationChannel::requestArrived);
}

ActivationChannel::~ActivationChannel() = default;

void ActivationChannel::requestActivation(const QString &title)
{
    const QString name = UserSession::objectName(title, UserSession::Channel);
    if (name.isEmpty())
        return;
    // Opened, never made: a copy still starting has no window to bring
    // forward yet, and will open it in front anyway.
    HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, wide(name));
    if (!event)
        return;
    // Windows lets a process take the foreground only when the foreground
    // one allows it; this copy, just started by the user, is that one.
    ::AllowSetForegroundWindow(ASFW_ANY);
    ::SetEvent(event);
    ::CloseHandle(event);
}
