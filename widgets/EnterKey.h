// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QKeyEvent;

// Enter, from the main keys or the keypad, pressed alone and not repeated:
// what acts on the control that has the focus. With a modifier it is some
// other command's, and a held key acts once.
namespace EnterKey {

bool acts(const QKeyEvent *event);

} // namespace EnterKey
