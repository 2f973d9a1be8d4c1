// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/StartupNotification.h"

// Windows has no start-up notification of this kind: the shell ends a
// launch's busy pointer itself.

QByteArray StartupNotification::launcherId()
{
    return {};
}

void StartupNotification::adopt(QWidget &, const QByteArray &) { }

void StartupNotification::complete(QWidget &, const QByteArray &) { }
