#pragma once

#include "Control.h"

#include <QPixmap>
#include <QPointer>

// A picture drawn at its own size, never stretched. A hidden one serves as a
// store that visible ones take their pictures from.
class PictureBox : public Control
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent);

    // A hidden store on the window, named and placed as designed, holding
    // the picture of the file and the words it shows.
    static PictureBox *createStore(QWidget *window, const char *name, const QRect &place,
                                   const QString &file, const QString &words);

    const QPixmap &picture() const;
    void setPicture(const QPixmap &picture);

    // For a store: the picture is decoded from the file when first asked
    // for, so the pictures that the window does not show at start cost
    // nothing at start.
    void setPictureFile(const QString &file);

    // Shows the store's own picture, and takes its accessible name. Nothing
    // is copied, nor decoded before the picture is drawn.
    void takePictureOf(const PictureBox *store);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<const PictureBox> m_store;
    mutable QPixmap m_picture;
    QString m_file;
};
