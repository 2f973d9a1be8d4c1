#include "widgets/LinkLabel.h"

#include "look/DevicePixelText.h"
#include "look/FocusMark.h"
#include "widgets/LinkOpener.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <utility>

namespace {

constexpr QColor Blue{0, 0, 255};
constexpr QColor Red{255, 0, 0};

// The focus mark's line and one free pixel inside it.
constexpr int FocusMarkRoom = 2;

// What a reader would type or paste: an e-mail link's bare address.
QString addressOf(const QUrl &target)
{
    return target.scheme() == QLatin1String("mailto") ? target.path() : target.toString();
}

} // namespace

LinkLabel::LinkLabel(const QString &text, const QUrl &target, QWidget *parent)
    : QLabel(parent)
    , m_target(target)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The mark goes round the text, not under the bottom of the text's line.
    setContentsMargins(FocusMarkRoom, FocusMarkRoom, FocusMarkRoom, 0);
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

// The target is opened once per press. When the system has nothing to open
// it with, the reader is told once the press is over: a message opened now
// would take the release from the link and leave it lit. The system may
// answer at once, or later, as xdg-open does (LinkOpener).
void LinkLabel::press()
{
    setLook(palette().color(QPalette::Highlight), isUnderlined());
    if (LinkOpener *opener = LinkOpener::instance()) {
        connect(opener, &LinkOpener::unopened, this, &LinkLabel::learnUnopened,
                Qt::UniqueConnection);
        m_awaitingAnswer = true;
    }
    if (!QDesktopServices::openUrl(m_target))
        m_unopened = true;
}

void LinkLabel::learnUnopened(const QUrl &url)
{
    if (url != m_target || !std::exchange(m_awaitingAnswer, false))
        return;
    m_unopened = true;
    if (!m_held)
        sayIfUnopened();
}

void LinkLabel::sayIfUnopened()
{
    if (!std::exchange(m_unopened, false))
        return;
    const QString address = addressOf(m_target);
    // Over this window only, so that the rest of the program goes on; it
    // deletes itself once closed.
    auto *message = new QMessageBox(
        QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
        QStringLiteral("Не удалось открыть ссылку: в системе не нашлось программы для нее.\n"
                       "Адрес можно скопировать и открыть вручную:\n\n%1")
            .arg(address),
        QMessageBox::Close, window());
    message->setObjectName(QStringLiteral("unopenedLinkMessage"));
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton *copy = message->addButton(QStringLiteral("Копировать"), QMessageBox::ActionRole);
    // Where the style gives the standard button an icon, the two would not
    // match: neither has one, as on Windows.
    message->button(QMessageBox::Close)->setIcon(QIcon());
    connect(copy, &QPushButton::clicked, message,
            [address] { QGuiApplication::clipboard()->setText(address); });
    message->setDefaultButton(copy);
    message->setEscapeButton(QMessageBox::Close);
    message->open();
}

QList<LinkLabel *> LinkLabel::linksOf(QWidget *window)
{
    QList<LinkLabel *> links;
    for (LinkLabel *link : window->findChildren<LinkLabel *>()) {
        if (link->window() == window)
            links.append(link);
    }
    return links;
}

void LinkLabel::restAll(QWidget *window)
{
    for (LinkLabel *link : linksOf(window))
        link->rest();
}

void LinkLabel::activate()
{
    press();
    restAll(window());
    sayIfUnopened();
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    if (!paintTextInDevicePixels())
        QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        const QRect line(contentsRect().topLeft(),
                         QSize(fontMetrics().horizontalAdvance(text()), fontMetrics().height()));
        const QMargins around(FocusMarkRoom, FocusMarkRoom, FocusMarkRoom, FocusMarkRoom);
        FocusMark::paint(painter, this, line.marginsAdded(around) & rect());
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
    for (LinkLabel *link : linksOf(window())) {
        if (link != this)
            link->rest();
    }
    setLook(Red, true);
}

void LinkLabel::mousePressEvent(QMouseEvent *)
{
    m_held = true;
    press();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *)
{
    m_held = false;
    restAll(window());
    sayIfUnopened();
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
