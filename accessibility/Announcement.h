#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QWidget;

// A short message for screen readers, such as the answer to a question the
// user asked from the keyboard: a notification that shows and is gone, the
// way AT-SPI's notifications are told. Not a control, and not in the window's
// tree; one serves the whole program. (Qt 6.8 has an event of its own for
// this; Qt 6.4 has none.)
class Announcement : public QAccessibleInterface
{
public:
    // Says the text, on behalf of the window of the widget given.
    static void make(QWidget *source, const QString &text);

    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

private:
    Announcement() = default;

    QPointer<QWidget> m_window;
    QString m_text;
};
