// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

// How the program ends, as its manual page lists it.
namespace ExitStatus {

// The window was closed, the open copy came forward, or an option was answered.
inline constexpr int Success = 0;
// No window could open, nor the open copy be reached; or an answer could not
// be written.
inline constexpr int Failure = 1;
// An option or argument the program does not take.
inline constexpr int UsageError = 2;

} // namespace ExitStatus
