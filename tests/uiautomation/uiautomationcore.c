/* A stand-in for Windows' UI Automation core, for the tests: it says a client
 * listens, so that Qt raises its events, and appends one line per event to
 * the file named by the environment variable LUNARO_UIA_LOG, in UTF-8:
 *   kind <TAB> event or property id <TAB> sender's control type <TAB>
 *   sender's name <TAB> text <TAB> sender's runtime id <TAB>
 *   sender's parent's name <TAB> window <TAB> notification kind <TAB>
 *   notification processing <TAB> activity id
 * kind is "notification", "event" or "property"; the text is a
 * notification's display string, a property's new text, or for a focus
 * change "focused" or "unfocused", as the sender says it has the keyboard
 * focus. The runtime id is its numbers joined by dots, empty for a sender
 * that is no fragment of a tree. The window is the handle of the window the
 * sender is hosted by, in decimal, followed by "^" and the number of parents
 * climbed to reach the one hosted (none for the sender's own); empty when no
 * parent is. The last three are a notification's own, in decimal but the
 * activity. Tabs and line breaks inside the texts are written as \t, \n and
 * \r.
 * A window's host provider here says only its window handle. It carries no
 * element to any client: Wine runs none that could read one. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

/* Declared here: the only part of the providers' interface the log needs,
 * and mingw-w64's headers lack the notification call. */
typedef struct ProviderSimple ProviderSimple;
typedef struct ProviderFragment ProviderFragment;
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
typedef struct ProviderFragmentVtbl {
    HRESULT(STDMETHODCALLTYPE *QueryInterface)(ProviderFragment *, REFIID, void **);
    ULONG(STDMETHODCALLTYPE *AddRef)(ProviderFragment *);
    ULONG(STDMETHODCALLTYPE *Release)(ProviderFragment *);
    HRESULT(STDMETHODCALLTYPE *Navigate)(ProviderFragment *, int, ProviderFragment **);
    HRESULT(STDMETHODCALLTYPE *GetRuntimeId)(ProviderFragment *, SAFEARRAY **);
} ProviderFragmentVtbl;
struct ProviderFragment {
    const ProviderFragmentVtbl *lpVtbl;
};

static const GUID UnknownId = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
static const GUID ProviderSimpleId = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
static const GUID ProviderFragmentId = {
    0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};

enum {
    ControlTypePropertyId = 30003,
    NamePropertyId = 30005,
    HasKeyboardFocusPropertyId = 30008,
    NativeWindowHandlePropertyId = 30020,
    NavigateDirectionParent = 0,
    ProviderOptionsServerSideProvider = 2,
    /* Far more than the program's tree is deep. */
    MostParents = 64,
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

static ProviderFragment *fragmentOf(ProviderSimple *provider)
{
    void *fragment = NULL;
    if (!provider
        || FAILED(provider->lpVtbl->QueryInterface(provider, &ProviderFragmentId, &fragment)))
        return NULL;
    return (ProviderFragment *)fragment;
}

/* The handle of the window that hosts the provider, or 0. */
static long hostWindow(ProviderSimple *provider)
{
    ProviderSimple *host = NULL;
    VARIANT value;
    long window = 0;
    if (FAILED(provider->lpVtbl->get_HostRawElementProvider(provider, &host)) || !host)
        return 0;
    VariantInit(&value);
    if (SUCCEEDED(host->lpVtbl->GetPropertyValue(host, NativeWindowHandlePropertyId, &value))
        && value.vt == VT_I4)
        window = value.lVal;
    VariantClear(&value);
    host->lpVtbl->Release(host);
    return window;
}

static void addRuntimeId(Line *line, ProviderFragment *fragment)
{
    SAFEARRAY *numbers = NULL;
    LONG first, last, at;
    if (!fragment || FAILED(fragment->lpVtbl->GetRuntimeId(fragment, &numbers)) || !numbers)
        return;
    if (SUCCEEDED(SafeArrayGetLBound(numbers, 1, &first))
        && SUCCEEDED(SafeArrayGetUBound(numbers, 1, &last))) {
        for (at = first; at <= last; ++at) {
            int number = 0;
            if (at > first)
                add(line, ".");
            if (SUCCEEDED(SafeArrayGetElement(numbers, &at, &number)))
                addNumber(line, number);
        }
    }
    SafeArrayDestroy(numbers);
}

/* The sender's runtime id, its parent's name and the window that hosts it
 * or the nearest of its parents. */
static void addPlace(Line *line, ProviderSimple *sender)
{
    ProviderFragment *fragment = fragmentOf(sender);
    ProviderFragment *parent = NULL;
    ProviderSimple *simple = sender;
    long window = 0;
    int climbed = 0;
    VARIANT value;
    add(line, "\t");
    addRuntimeId(line, fragment);
    add(line, "\t");
    if (fragment && SUCCEEDED(fragment->lpVtbl->Navigate(fragment, NavigateDirectionParent, &parent))
        && parent) {
        void *parentSimple = NULL;
        if (SUCCEEDED(parent->lpVtbl->QueryInterface(parent, &ProviderSimpleId, &parentSimple))) {
            ProviderSimple *named = (ProviderSimple *)parentSimple;
            VariantInit(&value);
            if (SUCCEEDED(named->lpVtbl->GetPropertyValue(named, NamePropertyId, &value))
                && value.vt == VT_BSTR)
                addBstr(line, value.bstrVal);
            VariantClear(&value);
            named->lpVtbl->Release(named);
        }
        parent->lpVtbl->Release(parent);
    }
    add(line, "\t");
    if (simple)
        simple->lpVtbl->AddRef(simple);
    while (simple && climbed < MostParents) {
        ProviderFragment *up = NULL;
        void *next = NULL;
        ProviderFragment *here = fragmentOf(simple);
        window = hostWindow(simple);
        simple->lpVtbl->Release(simple);
        simple = NULL;
        if (window || !here) {
            if (here)
                here->lpVtbl->Release(here);
            break;
        }
        if (SUCCEEDED(here->lpVtbl->Navigate(here, NavigateDirectionParent, &up)) && up) {
            if (SUCCEEDED(up->lpVtbl->QueryInterface(up, &ProviderSimpleId, &next)))
                simple = (ProviderSimple *)next;
            up->lpVtbl->Release(up);
            ++climbed;
        }
        here->lpVtbl->Release(here);
    }
    if (simple)
        simple->lpVtbl->Release(simple);
    if (window) {
        addNumber(line, window);
        if (climbed) {
            add(line, "^");
            addNumber(line, climbed);
        }
    }
    if (fragment)
        fragment->lpVtbl->Release(fragment);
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

/* A window's host provider: its window handle and nothing else. */
typedef struct Host {
    ProviderSimple provider;
    LONG references;
    HWND window;
} Host;

static HRESULT STDMETHODCALLTYPE hostQueryInterface(ProviderSimple *self, REFIID id, void **object)
{
    if (!object)
        return E_INVALIDARG;
    if (IsEqualGUID(id, &UnknownId) || IsEqualGUID(id, &ProviderSimpleId)) {
        *object = self;
        self->lpVtbl->AddRef(self);
        return S_OK;
    }
    *object = NULL;
    return E_NOINTERFACE;
}

static ULONG STDMETHODCALLTYPE hostAddRef(ProviderSimple *self)
{
    return (ULONG)InterlockedIncrement(&((Host *)self)->references);
}

static ULONG STDMETHODCALLTYPE hostRelease(ProviderSimple *self)
{
    LONG left = InterlockedDecrement(&((Host *)self)->references);
    if (!left)
        HeapFree(GetProcessHeap(), 0, self);
    return (ULONG)left;
}

static HRESULT STDMETHODCALLTYPE hostProviderOptions(ProviderSimple *self, int *options)
{
    (void)self;
    *options = ProviderOptionsServerSideProvider;
    return S_OK;
}

static HRESULT STDMETHODCALLTYPE hostPatternProvider(ProviderSimple *self, int pattern,
                                                     IUnknown **provider)
{
    (void)self;
    (void)pattern;
    *provider = NULL;
    return S_OK;
}

static HRESULT STDMETHODCALLTYPE hostPropertyValue(ProviderSimple *self, int property,
                                                   VARIANT *value)
{
    VariantInit(value);
    if (property == NativeWindowHandlePropertyId) {
        value->vt = VT_I4;
        value->lVal = (LONG)(LONG_PTR)((Host *)self)->window;
    }
    return S_OK;
}

static HRESULT STDMETHODCALLTYPE hostHostProvider(ProviderSimple *self, ProviderSimple **host)
{
    (void)self;
    *host = NULL;
    return S_OK;
}

static const ProviderSimpleVtbl hostVtbl = {hostQueryInterface, hostAddRef,
                                           hostRelease, hostProviderOptions,
                                           hostPatternProvider, hostPropertyValue,
                                           hostHostProvider};

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window,
                                                              ProviderSimple **provider)
{
    Host *host;
    if (!provider)
        return E_INVALIDARG;
    *provider = NULL;
    if (!IsWindow(window))
        return E_INVALIDARG;
    host = HeapAlloc(GetProcessHeap(), 0, sizeof *host);
    if (!host)
        return E_OUTOFMEMORY;
    host->provider.lpVtbl = &hostVtbl;
    host->references = 1;
    host->window = window;
    *provider = &host->provider;
    return S_OK;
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
    addPlace(&line, sender);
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
    addPlace(&line, sender);
    append(&line);
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(ProviderSimple *sender, int kind,
                                                                int processing, BSTR text,
                                                                BSTR activity)
{
    Line line = {{0}, 0};
    add(&line, "notification\t");
    addNumber(&line, NotificationEventId);
    addSender(&line, sender);
    add(&line, "\t");
    addBstr(&line, text);
    addPlace(&line, sender);
    add(&line, "\t");
    addNumber(&line, kind);
    add(&line, "\t");
    addNumber(&line, processing);
    add(&line, "\t");
    addBstr(&line, activity);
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
    addPlace(&line, sender);
    append(&line);
    return S_OK;
}
