// SPDX-License-Identifier: LicenseRef-proprietary

#include "ui/AboutDialog.h"

#include "BuildConfig.h"
#include "look/Cursors.h"
#include "look/Fonts.h"
#include "ui/Art.h"
#include "widgets/Backdrop.h"
#include "widgets/Caption.h"
#include "widgets/EnterKey.h"
#include "widgets/EtchedRule.h"
#include "widgets/HoverReset.h"
#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"
#include "widgets/ReadOnlyText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <utility>

namespace {

// Where everything goes, in pixels; Qt scales them for high-resolution screens.
namespace Layout {
constexpr QSize Window{359, 315};
constexpr QRect VersionCaption{14, 60, 50, 16};
constexpr QRect VersionLabel{66, 60, 152, 18};
constexpr QRect AuthorCaption{13, 87, 56, 15};
constexpr QRect AuthorLabel{13, 104, 263, 16};
constexpr QRect SiteCaption{11, 275, 35, 13};
constexpr QRect EmailCaption{11, 294, 40, 13};
constexpr QRect SiteLink{58, 275, 103, 17};
constexpr QRect EmailLink{58, 294, 104, 17};
constexpr QPoint OkButton{249, 281};
// Under the banner; wider than the window at both ends.
constexpr QRect BannerRule{-3, 51, 365, 2};
constexpr QRect VersionRule{3, 80, 241, 2};
constexpr QRect AuthorRule{4, 128, 349, 2};
constexpr QRect DisclaimerRule{4, 192, 349, 2};
constexpr QRect Disclaimer{9, 203, 339, 66};
} // namespace Layout

const QString Disclaimer = QStringLiteral(
    "Расчет производится по таблице целительницы Тавелы. "
    "Автор программы представляет лишь программную реализацию таблицы и не несет ответственности "
    "за достоверность предсказания!");

// What a reader would type or paste: an e-mail link's bare address.
QString addressOf(const QUrl &target)
{
    return target.scheme() == QLatin1String("mailto") ? target.path() : target.toString();
}

// The author line and the links are the packager's texts: let each widen to
// its text, up to the given right edge.
void fitToText(QLabel *label, int rightEdge)
{
    const QMargins margins = label->contentsMargins();
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 1 + margins.left()
        + margins.right();
    const int width = qMin(qMax(label->width(), needed), rightEdge - label->x());
    label->resize(width, label->height());
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(Layout::Window);
    setFont(Fonts::tahoma());
    createControls();
    new HoverReset(this);
    if (parent)
        placeOver(parent->window());
}

// Centred over its owner, client area against client area, as Qt centres a
// dialog; placed by its client area, so that it needs none of the guesses at
// window frames Qt's own placement makes where it cannot learn them (on
// Windows), and kept on the screen.
void AboutDialog::placeOver(const QWidget *owner)
{
    const QRect client = owner->geometry();
    QRect place({client.x() + client.width() / 2 - width() / 2,
                 client.y() + client.height() / 2 - height() / 2},
                size());
    // Its frame is its owner's kind of frame.
    const QRect frame = owner->frameGeometry();
    const QMargins frameMargins(client.left() - frame.left(), client.top() - frame.top(),
                                frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect available = owner->screen()->availableGeometry().marginsRemoved(frameMargins);
    place.moveRight(qMin(place.right(), available.right()));
    place.moveBottom(qMin(place.bottom(), available.bottom()));
    place.moveLeft(qMax(place.left(), available.left()));
    place.moveTop(qMax(place.top(), available.top()));
    setGeometry(place);
}

void AboutDialog::createControls()
{
    auto *page = new Backdrop(Art::path("about-banner.jpg"), this);
    page->setObjectName(QStringLiteral("page"));
    page->setGeometry(rect());

    const auto createCaption = [page](const QRect &place, const QString &text, bool bold,
                                      const char *name) {
        auto *caption = new Caption(text, page);
        caption->setObjectName(QLatin1String(name));
        caption->setGeometry(place);
        caption->setFont(Fonts::tahoma(Fonts::WindowPointSize, bold));
        return caption;
    };
    createCaption(Layout::VersionCaption, QStringLiteral("Версия:"), true, "versionCaption");
    createCaption(Layout::VersionLabel, QLatin1String(BuildConfig::Version), true, "versionLabel");
    createCaption(Layout::AuthorCaption, QStringLiteral("Автор:"), true, "authorCaption");
    Caption *author = createCaption(Layout::AuthorLabel, QString::fromUtf8(BuildConfig::Author),
                                    false, "authorLabel");
    Caption *siteCaption = createCaption(Layout::SiteCaption, QStringLiteral("Сайт:"), true,
                                         "siteCaption");
    Caption *emailCaption = createCaption(Layout::EmailCaption, QStringLiteral("E-mail:"), true,
                                          "emailCaption");

    // Underlined as they open; the first move over the background takes the
    // underline off.
    QFont linkFont = Fonts::tahoma(Fonts::WindowPointSize, true);
    linkFont.setUnderline(true);
    const auto createLink = [&](const QRect &place, const QString &text, const QUrl &target,
                                const QString &toolTip, const char *name) {
        auto *link = new LinkLabel(text, target, page);
        link->setObjectName(QLatin1String(name));
        // The text where the design puts it, the focus mark's room round it.
        link->setGeometry(place.marginsAdded(link->contentsMargins()));
        link->setFont(linkFont);
        link->setToolTip(toolTip);
        Cursors::setFromFile(link, Art::path("hand.cur"));
        connect(link, &LinkLabel::openFailed, this, &AboutDialog::tellOpenFailed);
        return link;
    };
    const QString site = QString::fromUtf8(BuildConfig::Site);
    const QString email = QString::fromUtf8(BuildConfig::Email);
    LinkLabel *siteLink = createLink(Layout::SiteLink, site,
                                     QUrl(QStringLiteral("https://") + site),
                                     QStringLiteral("Сайт автора"), "siteLink");
    LinkLabel *emailLink = createLink(Layout::EmailLink, email,
                                      QUrl(QStringLiteral("mailto:") + email),
                                      QStringLiteral("Электронный ящик автора"), "emailLink");

    auto *okButton = new PictureButton(QStringLiteral("Ok"),
                                       PictureButton::Faces::named(Art::path("ok-button")),
                                       PictureButton::Face::Normal, page);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->move(Layout::OkButton);
    connect(okButton, &PictureButton::clicked, this, &QDialog::accept);

    fitToText(author, Layout::Window.width());
    for (LinkLabel *link : {siteLink, emailLink})
        fitToText(link, okButton->x());
    // One line each, never broken at the hyphen of "E-mail:": where a wider
    // bold face needs more room, up to the link beside it.
    for (auto [caption, link] :
         {std::pair{siteCaption, siteLink}, std::pair{emailCaption, emailLink}}) {
        caption->setWordWrap(false);
        fitToText(caption, link->x());
    }

    const auto createRule = [page](const QRect &place, const char *name) {
        auto *rule = new EtchedRule(page);
        rule->setObjectName(QLatin1String(name));
        rule->setGeometry(place);
    };
    createRule(Layout::BannerRule, "bannerRule");
    createRule(Layout::VersionRule, "versionRule");
    createRule(Layout::AuthorRule, "authorRule");
    createRule(Layout::DisclaimerRule, "disclaimerRule");

    auto *disclaimer = new ReadOnlyText(page);
    disclaimer->setObjectName(QStringLiteral("disclaimer"));
    disclaimer->setGeometry(Layout::Disclaimer);
    disclaimer->setPlainText(Disclaimer);
    disclaimer->setAccessibleName(QStringLiteral("Предупреждение"));

    setTabOrder(disclaimer, siteLink);
    setTabOrder(siteLink, emailLink);
    setTabOrder(emailLink, okButton);
    disclaimer->setFocus();
}

// Over this window only, so that the rest of the program goes on; it deletes
// itself once closed.
void AboutDialog::tellOpenFailed(const QUrl &target)
{
    const QString address = addressOf(target);
    auto *message = new QMessageBox(
        QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
        QStringLiteral("Не удалось открыть ссылку: в системе не нашлось программы для нее.\n"
                       "Адрес можно скопировать и открыть вручную:\n\n%1")
            .arg(address),
        QMessageBox::Close, this);
    message->setObjectName(QStringLiteral("linkOpenFailedMessage"));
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

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    // No default push button here to take Enter: Enter closes, as Ok does.
    if (EnterKey::acts(event)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
