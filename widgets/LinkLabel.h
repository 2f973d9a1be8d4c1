// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QLabel>
#include <QUrl>

// A label that works as a web link. It is blue; red and underlined while the
// pointer is on it, when the window's other links go back to blue; a press
// with any button turns it the selection colour and opens its target, once
// per press; the release turns every link of the window blue, not
// underlined. Enter or a screen reader's press works it as a press and a
// release. When the target cannot be opened, as without a browser or a mail
// program, it emits openFailed() once the press is over; where a LinkOpener
// lives it is the one that learns so. Its font is its own, so underlining one
// link leaves the others alone. Its contents margins keep the text clear of the
// focus mark that goes round it, a pixel free on every side: place it by its
// contents rectangle.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString &text, const QUrl &target, QWidget *parent);

    QColor textColor() const;
    bool isUnderlined() const { return font().underline(); }

    // Back to blue, not underlined.
    void rest();
    // Every link of the window back to rest; not those of a dialog it owns.
    static void restAll(QWidget *window);

    // A press and a release, as from the keyboard.
    void activate();

signals:
    // Nothing could open the target of a press that is now over.
    void openFailed(const QUrl &target);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setLook(const QColor &color, bool underlined);
    // False where Qt's own drawing of the text is right, and nothing drawn.
    bool paintTextInDevicePixels();
    void press();
    static QList<LinkLabel *> linksOf(QWidget *window);
    // Tells of a press whose target could not be opened, if any.
    void tellIfOpenFailed();
    // The system's late answer to a press: nothing could open the target.
    void learnOpenFailed(const QUrl &url);

    QUrl m_target;
    bool m_openFailed = false;
    // A mouse button holds the link down.
    bool m_held = false;
    // Opened, and the system's answer is still to come.
    bool m_awaitingAnswer = false;
};
