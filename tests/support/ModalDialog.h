// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QWidget>

#include <functional>

// A modal dialog that an action opens, checked while it is open: the action
// (a click, a key) runs the dialog's own event loop, so the check runs from
// inside it.
namespace ModalDialog {

// Runs the check once the dialog the action opens is up and shown, then
// closes it unless the check has. False when no such dialog came up, or the
// check failed: a failure inside the check ends the check alone.
bool whileOpenWidget(const std::function<void()> &action,
                     const std::function<bool(QWidget *)> &check);

template<typename Dialog>
bool whileOpen(const std::function<void()> &action, const std::function<void(Dialog *)> &check)
{
    return whileOpenWidget(action, [&check](QWidget *modal) {
        auto *dialog = qobject_cast<Dialog *>(modal);
        if (dialog)
            check(dialog);
        return dialog != nullptr;
    });
}

} // namespace ModalDialog
