// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/SessionBus.h"

// Windows' screen readers need no bus.
void SessionBus::connectWithoutAutolaunch() { }
