// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <optional>

// Answers --help and --version, and refuses what the program does not take,
// before any display or single-instance work, so it works anywhere and while
// a copy runs; in the user's language (StartupApplication).
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // Returns the exit status when the program should end there, nothing
    // when it should go on to its window.
    static std::optional<int> answer(const QStringList &arguments);
};
