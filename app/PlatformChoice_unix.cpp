// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/PlatformChoice.h"

#include <QtGlobal>

namespace {

constexpr char PlatformVariable[] = "QT_QPA_PLATFORM";

} // namespace

PlatformChoice::PlatformChoice()
{
    if (!qEnvironmentVariableIsEmpty(PlatformVariable) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (!waylandSession())
        return;
    // Qt tries the list in order: an X display that does not answer leaves
    // the program on Wayland rather than without a window.
    qputenv(PlatformVariable, "xcb;wayland");
    m_chosen = true;
}

PlatformChoice::~PlatformChoice()
{
    if (m_chosen)
        qunsetenv(PlatformVariable);
}

bool PlatformChoice::waylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qgetenv("XDG_SESSION_TYPE") == "wayland";
}
