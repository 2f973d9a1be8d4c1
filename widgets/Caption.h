// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QLabel>

// A caption on the window's button face: plain text, left- and top-aligned,
// wrapped at word boundaries, and opaque, so a caption placed over the end of
// another covers it.
class Caption : public QLabel
{
    Q_OBJECT

public:
    Caption(const QString &text, QWidget *parent);
};
