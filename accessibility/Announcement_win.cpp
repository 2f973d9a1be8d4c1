// SPDX-License-Identifier: LicenseRef-proprietary

#include "accessibility/Announcement.h"

#include <QWidget>

#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>

namespace {

// The Windows SDK's values; mingw-w64's headers lack them.
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingImportantMostRecent = 1;

// How a message is raised. A screen reader may keep only the last of
// notifications close together from one sender with one kind, processing and
// activity: each kind of message has an activity of its own.
struct Notification
{
    int kind;
    int processing;
    const wchar_t *activity;
};

Notification notificationFor(Accessibility::Message message)
{
    switch (message) {
    case Accessibility::Message::OpenedTab:
        return {NotificationKindActionCompleted, NotificationProcessingImportantMostRecent,
                L"Lunaro.OpenedTab"};
    case Accessibility::Message::Answer:
        break;
    }
    return {NotificationKindActionCompleted, NotificationProcessingImportantMostRecent,
            L"Lunaro.Answer"};
}

// UI Automation's core, as Qt's bridge finds it: the notification call came
// with Windows 10 1709, so it is looked up, not linked.
class AutomationCore
{
public:
    using ClientsAreListening = BOOL(WINAPI *)();
    using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
    using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int, int, BSTR,
                                                     BSTR);

    static const AutomationCore &instance()
    {
        static const AutomationCore core;
        return core;
    }

    ClientsAreListening clientsAreListening = nullptr;
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;

private:
    AutomationCore()
    {
        const HMODULE module = LoadLibraryExW(L"UIAutomationCore.dll", nullptr,
                                              LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module)
            return;
        resolve(module, "UiaClientsAreListening", clientsAreListening);
        resolve(module, "UiaHostProviderFromHwnd", hostProviderFromHwnd);
        resolve(module, "UiaRaiseNotificationEvent", raiseNotificationEvent);
    }

    template<typename Function>
    static void resolve(HMODULE module, const char *name, Function &function)
    {
        // Through a generic function pointer: a cast between two function
        // types draws a warning.
        function = reinterpret_cast<Function>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }
};

// The element of a window, as the sender of its announcements: UI Automation
// takes its place and properties from the window handle, so a screen reader
// finds the window it belongs to (and drops a notification from no window).
// Qt's own element for the window is private to its bridge.
class WindowElement final : public IRawElementProviderSimple
{
public:
    explicit WindowElement(HWND window)
        : m_window(window)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (!object)
            return E_INVALIDARG;
        if (id == __uuidof(IUnknown) || id == __uuidof(IRawElementProviderSimple)) {
            *object = static_cast<IRawElementProviderSimple *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_references)); }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *options) override
    {
        if (!options)
            return E_INVALIDARG;
        // Called on the thread that made it, Qt's: an apartment of one thread.
        *options = ProviderOptions(ProviderOptions_ServerSideProvider
                                   | ProviderOptions_UseComThreading);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown **pattern) override
    {
        if (!pattern)
            return E_INVALIDARG;
        *pattern = nullptr;
        return S_OK;
    }

    // Nothing of its own: all comes from the window.
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT *value) override
    {
        if (!value)
            return E_INVALIDARG;
        VariantInit(value);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple **host) override
    {
        if (!host)
            return E_INVALIDARG;
        *host = nullptr;
        const AutomationCore &core = AutomationCore::instance();
        return core.hostProviderFromHwnd ? core.hostProviderFromHwnd(m_window, host) : E_FAIL;
    }

private:
    ~WindowElement() = default;

    HWND m_window;
    LONG m_references = 1;
};

} // namespace

// UI Automation's own notification, raised here rather than left to Qt's
// bridge: Qt 6.4 turns a text value change into one (kind Other, no
// activity), later Qt into a value change, which screen readers say only for
// the focused element.
void Announcement::tell()
{
    const AutomationCore &core = AutomationCore::instance();
    if (!m_window || !core.raiseNotificationEvent || !core.hostProviderFromHwnd
        || (core.clientsAreListening && !core.clientsAreListening()))
        return;
    const Notification notification = notificationFor(m_message);
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(m_text.utf16()),
                                  UINT(m_text.size()));
    BSTR activity = SysAllocString(notification.activity);
    auto *sender = new WindowElement(reinterpret_cast<HWND>(m_window->winId()));
    core.raiseNotificationEvent(sender, notification.kind, notification.processing, text, activity);
    sender->Release();
    SysFreeString(activity);
    SysFreeString(text);
}
