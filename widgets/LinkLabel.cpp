#include "widgets/LinkLabel.h"

#include "look/DevicePixelText.h"
#include "look/FocusMark.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {

constexpr QColor Blue{0, 0, 255};
constexpr QColor Red{255, 0, 0};

} // namespace

LinkLabel::LinkLabel(const QString &text, const QUrl &target, QWidget *parent)
    : QLabel(parent)
    , m_target(target)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(text);
    setLook(Blue, isUnderlined());
}

QColor LinkLabel::textColor() const
{
    return palette().color(foregroundRole());
}

void LinkLabel::setLook(const QColor &color, bool underlined)
{
    if (color != textColor()) {
        QPalette own = palette();
        own.setColor(foregroundRole(), color);
        setPalette(own);
    }
    if (underlined != isUnderlined()) {
        QFont own = font();
        own.setUnderline(underlined);
        setFont(own);
    }
}

void LinkLabel::rest()
{
    setLook(Blue, false);
}

// The target is opened once per press; whether the system could open it is
// its own business.
void LinkLabel::press()
{
    setLook(palette().color(QPalette::Highlight), isUnderlined());
    QDesktopServices::openUrl(m_target);
}

QList<LinkLabel *> LinkLabel::windowLinks() const
{
    QList<LinkLabel *> links;
    for (LinkLabel *link : window()->findChildren<LinkLabel *>()) {
        if (link->window() == window())
            links.append(link);
    }
    return links;
}

void LinkLabel::restAll()
{
    for (LinkLabel *link : windowLinks())
        link->rest();
}

void LinkLabel::activate()
{
    press();
    restAll();
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    if (!paintTextInDevicePixels())
        QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        FocusMark::paint(painter, this, rect());
    }
}

// A label that takes the focus draws its text through a text document,
// which the style never sees: one line of plain text, the style draws it
// itself where it is drawn in device pixels.
bool LinkLabel::paintTextInDevicePixels()
{
    QPainter painter(this);
    if (!DevicePixelText::isNeeded(&painter))
        return false;
    style()->drawItemText(&painter, contentsRect(),
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text(), foregroundRole());
    return true;
}

void LinkLabel::mouseMoveEvent(QMouseEvent *)
{
    for (LinkLabel *link : windowLinks()) {
        if (link != this)
            link->rest();
    }
    setLook(Red, true);
}

void LinkLabel::mousePressEvent(QMouseEvent *)
{
    press();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *)
{
    restAll();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}
