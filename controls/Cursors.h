#pragma once

#include <QCursor>
#include <QString>

namespace Cursors {

// A cursor from a Windows cursor file, with the hot spot the file gives (Qt's
// image reader reads the picture but not the hot spot). The arrow when the
// file cannot be read.
QCursor fromFile(const QString &path);

} // namespace Cursors
