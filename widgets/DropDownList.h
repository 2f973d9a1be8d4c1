#pragma once

#include <QComboBox>

// A drop-down list without free text that reports every choice: a user's,
// also of the entry already selected, and the program's choice of a new
// entry, at once and nested inside the caller. Clearing the list and
// filling it report nothing.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownList(QWidget *parent);

    // Adds at the end. Unlike QComboBox::addItem() it selects nothing, so a
    // refilled list has no selection until one is chosen.
    void addEntry(const QString &text);

    // Selects the entry and reports the choice when it is a new one.
    void choose(int index);

signals:
    void chosen();
};
