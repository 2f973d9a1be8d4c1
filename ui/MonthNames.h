// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

#include <vector>

// The months as the user reads them, in the user's own locale; in Russian,
// the window's language, where no locale is chosen (C, POSIX).
namespace MonthNames {

// The stand-alone full name of month 1..12, capitalised as at the head of a
// list entry. Not cached: it follows the locale at the moment of the call.
QString name(int month);

// The months one to a line, in the order given, each indented by two
// spaces; empty for none.
QString list(const std::vector<int> &months);

// The months in one line, in the order given, as a screen reader says them:
// "Январь, Март".
QString spokenList(const std::vector<int> &months);

} // namespace MonthNames
