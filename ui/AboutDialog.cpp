#include "ui/AboutDialog.h"

#include "widgets/Backdrop.h"
#include "look/Cursors.h"
#include "widgets/EtchedPanel.h"
#include "look/Fonts.h"
#include "widgets/Label.h"
#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"
#include "look/Pictures.h"
#include "widgets/TextBox.h"
#include "widgets/Twips.h"
#include "BuildConfig.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

#include <utility>

namespace {

constexpr QSize ClientSize{Twips::toPixels(5385), Twips::toPixels(4725)};
constexpr QColor LinkBlue{0, 0, 255};
constexpr QColor LinkRed{255, 0, 0};
constexpr QColor VersionBlack{0, 0, 0};

const QString Disclaimer = QStringLiteral(
    "Расчет производится по таблице целительницы Тавелы. "
    "Автор программы представляет лишь программную реализацию таблицы и не несет ответственности "
    "за достоверность предсказания!");

QString art(const char *file)
{
    return QStringLiteral(":/art/") + QLatin1String(file);
}

// The author line and the links are the packager's texts: let each widen to
// its text, up to the given right edge.
void fitToText(QLabel *label, int rightEdge)
{
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 1;
    const int width = qMin(qMax(label->width(), needed), rightEdge - label->x());
    label->resize(width, label->height());
}

// Idle: blue, then the underline off.
void showIdle(LinkLabel *link)
{
    link->setTextColor(LinkBlue);
    link->setUnderlined(false);
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(ClientSize);
    setFont(Fonts::tahoma());
    createControls();
}

Label *AboutDialog::createLabel(const QRect &place, const QString &text, bool bold,
                                const char *name)
{
    auto *label = new Label(text, m_page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(Fonts::tahoma(Fonts::WindowPointSize, bold));
    return label;
}

LinkLabel *AboutDialog::createLink(Link link, const QRect &place, const QString &text,
                                   const QString &toolTip, const char *name)
{
    auto *label = new LinkLabel(text, m_page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    QFont bold = Fonts::tahoma(Fonts::WindowPointSize, true);
    bold.setUnderline(true);
    label->setFont(bold);
    label->setTextColor(LinkBlue);
    label->setToolTip(toolTip);
    connect(label, &LinkLabel::hovered, this, [this, link] { hoverLink(link); });
    connect(label, &LinkLabel::pressed, this, [this, link] { pressLink(link); });
    connect(label, &LinkLabel::released, this, &AboutDialog::resetLinks);
    m_links[link] = label;
    return label;
}

void AboutDialog::createControls()
{
    m_page = new Backdrop(Pictures::load(art("about-banner.jpg"), devicePixelRatioF()), this);
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setGeometry(rect());
    connect(m_page, &Backdrop::pointerMoved, this, &AboutDialog::resetFaces);

    createLabel(Twips::rect(210, 900, 750, 240), QStringLiteral("Версия:"), true, "versionCaption");
    m_versionLabel = createLabel(Twips::rect(990, 900, 2280, 270), QLatin1String(BuildConfig::Version),
                                 true, "versionLabel");
    QPalette black = m_versionLabel->palette();
    black.setColor(m_versionLabel->foregroundRole(), VersionBlack);
    m_versionLabel->setPalette(black);
    createLabel(Twips::rect(195, 1305, 840, 225), QStringLiteral("Автор:"), true, "authorCaption");
    m_authorLabel = createLabel(Twips::rect(195, 1560, 3945, 240),
                                QString::fromUtf8(BuildConfig::Author), false, "authorLabel");
    Label *siteCaption = createLabel(Twips::rect(165, 4125, 525, 195), QStringLiteral("Сайт:"),
                                     true, "siteCaption");
    Label *emailCaption = createLabel(Twips::rect(165, 4410, 600, 195),
                                      QStringLiteral("E-mail:"), true, "emailCaption");

    const QCursor hand = Cursors::fromFile(art("hand.cur"), devicePixelRatioF());
    LinkLabel *site = createLink(SiteLink, Twips::rect(870, 4125, 1545, 255),
                                 QString::fromUtf8(BuildConfig::Site),
                                 QStringLiteral("Сайт автора"), "siteLink");
    LinkLabel *email = createLink(EmailLink, Twips::rect(870, 4410, 1560, 255),
                                  QString::fromUtf8(BuildConfig::Email),
                                  QStringLiteral("Электронный ящик автора"), "emailLink");
    for (LinkLabel *link : m_links)
        link->setCursor(hand);

    m_okButton = new PictureButton(QStringLiteral("Ok"),
                                   PictureButton::Faces::named(art("ok-button")),
                                   PictureButton::Face::Normal, m_page);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->move(Twips::rect(3735, 4215, 1470, 360).topLeft());
    connect(m_okButton, &PictureButton::clicked, this, &QDialog::accept);

    fitToText(m_authorLabel, ClientSize.width());
    for (LinkLabel *link : m_links)
        fitToText(link, m_okButton->x());
    // One line each, never broken at the hyphen of "E-mail:": where a wider
    // bold face needs more room, up to the link beside it.
    for (auto [caption, link] : {std::pair{siteCaption, site}, std::pair{emailCaption, email}}) {
        caption->setWordWrap(false);
        fitToText(caption, link->x());
    }

    const auto createRule = [this](const QRect &place, const char *name) {
        auto *rule = new EtchedPanel(m_page);
        rule->setObjectName(QLatin1String(name));
        rule->setGeometry(place);
    };
    createRule(Twips::rect(-45, 765, 5475, 30), "bannerRule");
    createRule(Twips::rect(45, 1200, 3615, 30), "versionRule");
    createRule(Twips::rect(60, 1920, 5235, 30), "authorRule");
    createRule(Twips::rect(60, 2880, 5235, 30), "disclaimerRule");

    m_disclaimer = new TextBox(m_page);
    m_disclaimer->setObjectName(QStringLiteral("disclaimer"));
    m_disclaimer->setGeometry(Twips::rect(135, 3045, 5085, 990));
    m_disclaimer->setText(Disclaimer);

    setTabOrder(m_disclaimer, site);
    setTabOrder(site, email);
    setTabOrder(email, m_okButton);
    m_disclaimer->setFocus();
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    // No default push button here to take Enter: Enter closes, as Ok does.
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Out of the window too: nothing stays lit where the pointer no longer is.
void AboutDialog::leaveEvent(QEvent *)
{
    resetFaces();
}

void AboutDialog::resetLinks()
{
    for (LinkLabel *link : m_links)
        showIdle(link);
}

// Over the window's own background: the links first, then the Ok face.
void AboutDialog::resetFaces()
{
    resetLinks();
    m_okButton->setFace(PictureButton::Face::Normal);
}

void AboutDialog::hoverLink(Link link)
{
    for (LinkLabel *other : m_links) {
        if (other != m_links[link])
            showIdle(other);
    }
    m_links[link]->setTextColor(LinkRed);
    m_links[link]->setUnderlined(true);
}

// Any button opens the target, once per press; whether the system could
// open it is its own business.
void AboutDialog::pressLink(Link link)
{
    m_links[link]->setTextColor(palette().color(QPalette::Highlight));
    const QUrl target = link == EmailLink
                            ? QUrl(QStringLiteral("mailto:") + QString::fromUtf8(BuildConfig::Email))
                            : QUrl(QStringLiteral("https://") + QString::fromUtf8(BuildConfig::Site));
    QDesktopServices::openUrl(target);
}
