/* Asks the window with the title given for its UI Automation root, as any UI
 * Automation client does first: what turns Qt's accessibility on.
 *   getobject TITLE
 * Waits up to ten seconds for the window; exit code 1 when none came. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

enum { UiaRootObjectId = -25 };

int wmain(int argc, wchar_t **argv)
{
    HWND window = NULL;
    DWORD_PTR result;
    int tries;
    if (argc != 2)
        return 2;
    for (tries = 0; tries < 100 && !window; ++tries) {
        window = FindWindowW(NULL, argv[1]);
        if (!window)
            Sleep(100);
    }
    if (!window)
        return 1;
    SendMessageTimeoutW(window, WM_GETOBJECT, 0, (LPARAM)UiaRootObjectId, SMTO_NORMAL, 10000,
                        &result);
    return 0;
}
