// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QObject>

// Ends the process once the top-level window of the given name has painted
// its first frame: the moment a person sees the window.
class FirstFrame : public QObject
{
    Q_OBJECT

public:
    FirstFrame(const char *windowName, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const char *m_windowName;
};
