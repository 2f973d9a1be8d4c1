// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/DisplayGuard.h"

// Windows' own window system is always there.
bool DisplayGuard::displayNamed()
{
    return true;
}

bool DisplayGuard::displayConfigured()
{
    return true;
}
