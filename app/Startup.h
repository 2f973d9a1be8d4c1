// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QCoreApplication>

// Start-up: lets one copy of the program run per user, then shows the main
// window and runs until it is closed.
class Startup
{
    Q_DECLARE_TR_FUNCTIONS(Startup)

public:
    // Returns the exit status.
    static int run(int argc, char *argv[]);
};
