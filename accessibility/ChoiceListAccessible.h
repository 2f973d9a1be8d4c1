// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "accessibility/ItemAccessible.h"

#include <QAccessibleWidget>

class ChoiceList;

// A drop-down list as a combo box named by its caption, whose text is its
// current entry and whose children are its entries. Qt 6.4's own combo box
// interface has no text, so a screen reader finds no value to say, and its
// bridge to AT-SPI has no selection: a new choice made while the list has
// the focus is told as the focus moving onto the entry chosen.
class ChoiceListAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ChoiceListAccessible(ChoiceList *list);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

    // The current entry as read-only text.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    ChoiceList *list() const;
    void tellChoice(int index) const;

    mutable ItemList m_entries;
};
