#include "widgets/ChoiceList.h"

ChoiceList::ChoiceList(QWidget *parent)
    : QComboBox(parent)
{
    // activated, not currentIndexChanged: the latter also fires on clear()
    // and on the first addItem(), and stays silent on a repeated choice.
    connect(this, &QComboBox::activated, this, &ChoiceList::chosen);
}

void ChoiceList::setEntries(const QStringList &entries)
{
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
