// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QPoint>
#include <QWidget>

// A window's controls by their object names, and the places a pointer aims
// at on them.
namespace Controls {

// Ends the run: a name the window lacks is a fault of the test's own.
[[noreturn]] void missing(const char *name);

template<typename T = QWidget> T *find(const QWidget *window, const char *name)
{
    T *control = window->findChild<T *>(QLatin1String(name));
    if (!control)
        missing(name);
    return control;
}

// The centre of a control, in its window's coordinates.
QPoint centreOf(const QWidget *control, const QWidget *window);

// The centre, or the top left corner, of the named control, or of one of the
// main window's two tabs: "sexTab" and "monthsTab".
QPoint centreOf(const QWidget *window, const char *name);
QPoint originOf(const QWidget *window, const char *name);

// Types the key into the control that has the focus.
void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

} // namespace Controls
