/* A stand-in for Windows' UI Automation core, for the tests: it says a client
 * listens, so that Qt raises its events, and appends one line per event to
 * the file named by the environment variable LUNARO_UIA_LOG, in UTF-8:
 *   kind <TAB> event or property id <TAB> sender's control type <TAB>
 *   sender's name <TAB> text
 * kind is "notification", "event" or "property"; the text is a
 * notification's display string or a property's new text. Tabs and line
 * breaks inside the texts are written as \t, \n and \r.
 * It carries no element to any client: Wine runs none that could read one. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

/* Declared here: the only part of the providers' interface the log needs,
 * and mingw-w64's headers lack the notification call. */
typedef struct ProviderSimple ProviderSimple;
typedef struct ProviderSimpleVtbl {
    HRESULT(STDMETHODCALLTYPE *QueryInterface)(ProviderSimple *, REFIID, void **);
    ULONG(STDMETHODCALLTYPE *AddRef)(ProviderSimple *);
    ULONG(STDMETHODCALLTYPE *Release)(ProviderSimple *);
    HRESULT(STDMETHODCALLTYPE *get_ProviderOptions)(ProviderSimple *, int *);
    HRESULT(STDMETHODCALLTYPE *GetPatternProvider)(ProviderSimple *, int, IUnknown **);
    HRESULT(STDMETHODCALLTYPE *GetPropertyValue)(ProviderSimple *, int, VARIANT *);
    HRESULT(STDMETHODCALLTYPE *get_HostRawElementProvider)(ProviderSimple *, ProviderSimple **);
} ProviderSimpleVtbl;
struct ProviderSimple {
    const ProviderSimpleVtbl *lpVtbl;
};

enum {
    ControlTypePropertyId = 30003,
    NamePropertyId = 30005,
    HasKeyboardFocusPropertyId = 30008,
    FocusChangedEventId = 20005,
    NotificationEventId = 20035
};

static CRITICAL_SECTION lock;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH)
        InitializeCriticalSection(&lock);
    return TRUE;
}

typedef struct Line {
    char text[8192];
    int length;
} Line;

static void add(Line *line, const char *text)
{
    while (*text && line->length < (int)sizeof line->text - 1)
        line->text[line->length++] = *text++;
    line->text[line->length] = '\0';
}

static void addNumber(Line *line, long number)
{
    char digits[24];
    int at = (int)sizeof digits - 1;
    unsigned long magnitude = number < 0 ? 0UL - (unsigned long)number : (unsigned long)number;
    digits[at] = '\0';
    do {
        digits[--at] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (number < 0)
        digits[--at] = '-';
    add(line, digits + at);
}

/* A UTF-16 text in UTF-8, its tabs and line breaks escaped. */
static void addText(Line *line, const WCHAR *text, int length)
{
    char utf8[4096];
    int i, size;
    if (!text)
        return;
    if (length < 0)
        length = lstrlenW(text);
    size = WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8 - 1, NULL, NULL);
    for (i = 0; i < size; ++i) {
        if (utf8[i] == '\t')
            add(line, "\\t");
        else if (utf8[i] == '\n')
            add(line, "\\n");
        else if (utf8[i] == '\r')
            add(line, "\\r");
        else {
            char one[2] = {utf8[i], '\0'};
            add(line, one);
        }
    }
}

static void addBstr(Line *line, BSTR text)
{
    if (text)
        addText(line, text, (int)SysStringLen(text));
}

/* The sender's control type and name, as it tells them. */
static void addSender(Line *line, ProviderSimple *sender)
{
    VARIANT value;
    if (!sender) {
        add(line, "\t\t");
        return;
    }
    VariantInit(&value);
    add(line, "\t");
    if (SUCCEEDED(sender->lpVtbl->GetPropertyValue(sender, ControlTypePropertyId, &value))
        && value.vt == VT_I4)
        addNumber(line, value.lVal);
    VariantClear(&value);
    add(line, "\t");
    if (SUCCEEDED(sender->lpVtbl->GetPropertyValue(sender, NamePropertyId, &value))
        && value.vt == VT_BSTR)
        addBstr(line, value.bstrVal);
    VariantClear(&value);
}

/* Whether the sender of a focus change says it has the keyboard focus: a
 * screen reader passes over a focus change from anything else. */
static void addFocus(Line *line, ProviderSimple *sender)
{
    VARIANT value;
    VariantInit(&value);
    if (sender
        && SUCCEEDED(sender->lpVtbl->GetPropertyValue(sender, HasKeyboardFocusPropertyId, &value))
        && value.vt == VT_BOOL)
        add(line, value.boolVal ? "focused" : "unfocused");
    VariantClear(&value);
}

static void append(Line *line)
{
    WCHAR path[MAX_PATH];
    HANDLE file;
    DWORD written;
    if (!GetEnvironmentVariableW(L"LUNARO_UIA_LOG", path, MAX_PATH))
        return;
    add(line, "\n");
    EnterCriticalSection(&lock);
    file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, line->text, (DWORD)line->length, &written, NULL);
        CloseHandle(file);
    }
    LeaveCriticalSection(&lock);
}

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening(void)
{
    return TRUE;
}

__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND window, WPARAM wParam,
                                                                  LPARAM lParam,
                                                                  ProviderSimple *provider)
{
    (void)window;
    (void)wParam;
    (void)lParam;
    (void)provider;
    return 0;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window,
                                                              ProviderSimple **provider)
{
    (void)window;
    if (!provider)
        return E_INVALIDARG;
    *provider = NULL;
    return E_NOTIMPL;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(ProviderSimple *sender, int id)
{
    Line line = {{0}, 0};
    add(&line, "event\t");
    addNumber(&line, id);
    addSender(&line, sender);
    add(&line, "\t");
    if (id == FocusChangedEventId)
        addFocus(&line, sender);
    append(&line);
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(ProviderSimple *sender,
                                                                             int id,
                                                                             VARIANT oldValue,
                                                                             VARIANT newValue)
{
    Line line = {{0}, 0};
    (void)oldValue;
    add(&line, "property\t");
    addNumber(&line, id);
    addSender(&line, sender);
    add(&line, "\t");
    if (newValue.vt == VT_BSTR)
        addBstr(&line, newValue.bstrVal);
    append(&line);
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(ProviderSimple *sender, int kind,
                                                                int processing, BSTR text,
                                                                BSTR activity)
{
    Line line = {{0}, 0};
    (void)kind;
    (void)processing;
    (void)activity;
    add(&line, "notification\t");
    addNumber(&line, NotificationEventId);
    addSender(&line, sender);
    add(&line, "\t");
    addBstr(&line, text);
    append(&line);
    return S_OK;
}

/* What other callers of the real core may ask for; Qt 6.4 does not. */
__declspec(dllexport) HRESULT WINAPI UiaDisconnectProvider(ProviderSimple *provider)
{
    (void)provider;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaDisconnectAllProviders(void)
{
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseStructureChangedEvent(ProviderSimple *sender,
                                                                    int change, int *runtimeId,
                                                                    int length)
{
    Line line = {{0}, 0};
    (void)runtimeId;
    (void)length;
    add(&line, "event\t");
    addNumber(&line, 20002);
    addSender(&line, sender);
    add(&line, "\t");
    addNumber(&line, change);
    append(&line);
    return S_OK;
}
