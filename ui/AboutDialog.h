// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QDialog>

class QUrl;

// The About dialog: version, author, a disclaimer about the chart and two
// links. Built afresh for each opening; Ok, Escape and Enter close it. A link
// that nothing could open brings a message over it with the address,
// selectable, and a button that copies it.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void placeOver(const QWidget *owner);
    void tellOpenFailed(const QUrl &target);
};
