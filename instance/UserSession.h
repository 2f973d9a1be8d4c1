// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// Where one user's copies meet; the lock's and the channel's business alone.
// On Unix it is the user's private runtime directory (mode 0700), or where
// there is none to trust, a private folder of this machine's under the
// user's cache (Qt's fallback, /tmp/runtime-USER, only without a home); on
// Windows the session's namespace of kernel objects, under names that carry
// the user's SID. Either way another user's copies neither block nor reach ours.
namespace UserSession {

enum Object { Lock, Channel };

// On Unix "<that directory>/<title>.lock" or ".socket"; on Windows
// "Local\<title> lock" or "Local\<title> activate", then the user's SID.
// Empty when there is no private directory, or the user cannot be told.
QString objectName(const QString &title, Object object);

} // namespace UserSession
