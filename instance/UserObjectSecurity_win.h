// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

#include <qt_windows.h>

// The security of the kernel objects through which one user's copies meet:
// the user alone, by the SID the token names whatever its elevation, so that
// a copy the setup started elevated and one started from the Start menu find
// each other. Left to the default, an elevated copy's objects would be the
// Administrators' (whom a copy that is not elevated holds as deny-only) and
// labelled at its high integrity level, which no copy of medium level may
// signal.
class UserObjectSecurity
{
public:
    UserObjectSecurity();
    ~UserObjectSecurity();

    UserObjectSecurity(const UserObjectSecurity &) = delete;
    UserObjectSecurity &operator=(const UserObjectSecurity &) = delete;

    // What the object is made with; null, the default, when the user cannot
    // be told.
    SECURITY_ATTRIBUTES *attributes() { return m_descriptor ? &m_attributes : nullptr; }

    // The user's SID as text ("S-1-5-21-..."); empty when it cannot be told.
    static QString userSid();

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};
