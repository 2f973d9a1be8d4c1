#pragma once

#include <QDialog>

#include <array>

class Backdrop;
class Label;
class LinkLabel;
class PictureButton;
class TextBox;

// The About dialog: version, author, a disclaimer about the chart and two
// links. Built afresh for each opening; Ok, Escape and Enter close it.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent);

    // Every link back to its idle look: blue, not underlined.
    void resetLinks();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum Link { EmailLink, SiteLink, LinkCount };

    void createControls();
    Label *createLabel(const QRect &place, const QString &text, bool bold, const char *name);
    LinkLabel *createLink(Link link, const QRect &place, const QString &text,
                          const QString &toolTip, const char *name);

    void hoverLink(Link link);
    void pressLink(Link link);
    void resetFaces();

    Backdrop *m_page = nullptr;
    Label *m_versionLabel = nullptr;
    Label *m_authorLabel = nullptr;
    TextBox *m_disclaimer = nullptr;
    std::array<LinkLabel *, LinkCount> m_links{};
    PictureButton *m_okButton = nullptr;
};
