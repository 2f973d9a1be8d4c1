// SPDX-License-Identifier: LicenseRef-proprietary

#include "widgets/ChoiceList.h"

#include <QSignalBlocker>

ChoiceList::ChoiceList(QWidget *parent)
    : QComboBox(parent)
{
    // activated, not currentIndexChanged: the latter also fires on clear()
    // and on the first addItem(), and stays silent on a repeated choice.
    connect(this, &QComboBox::activated, this, &ChoiceList::chosen);
}

void ChoiceList::setEntries(const QStringList &entries)
{
    // QComboBox makes its first entry current as it fills and forgets it as
    // it clears: steps of the refill, not choices, which a screen reader
    // would tell as the focus moving.
    const QSignalBlocker quiet(this);
    clear();
    addItems(entries);
    setCurrentIndex(-1);
}

void ChoiceList::choose(int index)
{
    if (index == currentIndex())
        return;
    setCurrentIndex(index);
    emit chosen();
}
