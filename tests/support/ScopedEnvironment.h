// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

// Variables of this process's environment, set for as long as the object
// lives: each goes back to what it was, set or not, when it goes.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();

    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    // Sets the variable; an empty value unsets it.
    void set(const char *name, const QByteArray &value);

private:
    // Each variable's first value, before this object set it.
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};
