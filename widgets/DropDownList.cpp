#include "widgets/DropDownList.h"

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    // activated, not currentIndexChanged: the latter also fires on clear()
    // and on the first addItem(), and stays silent on a repeated choice.
    connect(this, &QComboBox::activated, this, &DropDownList::chosen);
}

void DropDownList::choose(int index)
{
    if (index == currentIndex())
        return;
    setCurrentIndex(index);
    emit chosen();
}

void DropDownList::addEntry(const QString &text)
{
    const bool wasEmpty = count() == 0;
    addItem(text);
    if (wasEmpty)
        setCurrentIndex(-1);
}
