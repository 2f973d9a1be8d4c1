// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QString;
class QWidget;

// What screen readers learn about the program's own widgets: a picture tab
// bar is a page tab list of page tabs, the open one selected; a drop-down
// list a combo box whose text is its current entry; a link label a link; an
// etched rule a separator; a framed panel lists only the controls it shows.
namespace Accessibility {

// Start-up installs it once the application exists, and so do the tests
// that ask what screen readers hear. Idempotent.
void install();

// What a short message says: a screen reader that gets several close
// together keeps the last of each kind, not only the last of all.
enum class Message { Answer, OpenedTab };

// Tells screen readers a short message on behalf of the widget's window,
// when one listens.
void announce(QWidget *source, const QString &text, Message message);

} // namespace Accessibility
