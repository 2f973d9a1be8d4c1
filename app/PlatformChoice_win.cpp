// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/PlatformChoice.h"

// Windows has one window system: nothing to choose.
PlatformChoice::PlatformChoice() = default;

PlatformChoice::~PlatformChoice() = default;

bool PlatformChoice::waylandSession()
{
    return false;
}
