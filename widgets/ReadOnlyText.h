// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>

class QPainter;
class QTextBlock;

// Multi-line text, word-wrapped, that can be scrolled, selected and copied
// but never changed by the user.
class ReadOnlyText : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ReadOnlyText(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // As QPlainTextEdit paints, each line's text in device pixels
    // (DevicePixelText) and its selection over it.
    void paintLines(QPainter &painter, const QRect &exposed);
    void paintBlock(QPainter &painter, const QTextBlock &block, QPointF origin,
                    const QAbstractTextDocumentLayout::PaintContext &context);
};
