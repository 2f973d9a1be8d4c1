// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// Text from outside the program (an argument, an environment variable, a
// path, Qt's notes that quote them) as it may be shown on a terminal.
namespace TerminalText {

// Control characters, which could move the cursor or change the colours,
// written out as \xNN; line breaks too, so that a value stays on its line.
QString escaped(const QString &text);
// The same for each line of a text of several, as Qt's notes are.
QString escapedLines(const QString &text);

} // namespace TerminalText
