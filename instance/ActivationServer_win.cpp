#include "instance/ActivationServer.h"

#include <QLoggingCategory>
#include <QWinEventNotifier>

#include <qt_windows.h>

Q_LOGGING_CATEGORY(lcInstance, "lunaro.instance", QtWarningMsg)

namespace {

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

} // namespace

void ActivationServer::listen(const QString &name)
{
    // Auto-reset: the wait that sees a request also clears it, so requests
    // that come close together bring the window forward once.
    HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, wide(name));
    if (!event) {
        qCWarning(lcInstance) << "cannot listen on" << name << "error" << ::GetLastError();
        return;
    }
    m_event = event;
    m_notifier = new QWinEventNotifier(event, this);
    connect(m_notifier, &QWinEventNotifier::activated, this, [this] {
        qCDebug(lcInstance) << "activation requested";
        emit activationRequested();
    });
}

ActivationServer::~ActivationServer()
{
    // The wait on the event ends before the event does.
    delete m_notifier;
    if (m_event)
        ::CloseHandle(m_event);
}

bool ActivationServer::isListening() const
{
    return m_event != nullptr;
}

void ActivationServer::requestActivation(const QString &title)
{
    const QString name = channelName(title);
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
