#pragma once

// Turns a missing or unreachable display into one plain line on stderr and
// exit status 1, instead of Qt's abort with its platform-plugin trace.
class DisplayGuard
{
public:
    // Installs the guard for the lifetime of the object; create the
    // QApplication while it lives.
    DisplayGuard();
    ~DisplayGuard();

    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // False, after saying so, when no display can be reached at all.
    static bool displayConfigured();
};
