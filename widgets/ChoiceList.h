// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QComboBox>

// A drop-down list without free text that reports every choice: each of the
// user's, also of the entry already chosen, and each new entry the program
// chooses, at once, nested inside the caller. Filling it reports nothing, not
// even a change of the current entry.
class ChoiceList : public QComboBox
{
    Q_OBJECT

public:
    explicit ChoiceList(QWidget *parent);

    // Replaces the entries, leaving none chosen, so that the program's next
    // choice is always a new one.
    void setEntries(const QStringList &entries);

    // Chooses the entry and reports it when it is a new choice.
    void choose(int index);

signals:
    void chosen();
};
