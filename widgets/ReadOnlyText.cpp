#include "widgets/ReadOnlyText.h"

#include "look/DevicePixelText.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextLayout>

ReadOnlyText::ReadOnlyText(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
}

void ReadOnlyText::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    if (!DevicePixelText::isNeeded(&painter)) {
        painter.end();
        QPlainTextEdit::paintEvent(event);
        return;
    }
    paintLines(painter, event->rect());
}

void ReadOnlyText::paintLines(QPainter &painter, const QRect &exposed)
{
    QPointF offset = contentOffset();
    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    painter.setClipRect(exposed);
    painter.setBrushOrigin(offset);
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        if (block.isVisible() && bounds.bottom() >= exposed.top() && bounds.top() <= exposed.bottom())
            paintBlock(painter, block, offset, context);
        offset.ry() += bounds.height();
        if (offset.y() > viewport()->height())
            break;
    }
}

void ReadOnlyText::paintBlock(QPainter &painter, const QTextBlock &block, QPointF origin,
                              const QAbstractTextDocumentLayout::PaintContext &context)
{
    const QTextLayout *layout = block.layout();
    origin += layout->position();
    const QString text = block.text();
    // The selection's part of this block, if any.
    int selectionStart = 0;
    int selectionEnd = 0;
    QTextCharFormat selected;
    for (const QAbstractTextDocumentLayout::Selection &selection : context.selections) {
        selectionStart = qMax(selection.cursor.selectionStart() - block.position(), 0);
        selectionEnd = qMin(selection.cursor.selectionEnd() - block.position(), int(text.size()));
        selected = selection.format;
    }
    const QColor textColor = context.palette.text().color();
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        const QRectF place = line.rect().translated(origin);
        const QString lineText = text.mid(line.textStart(), line.textLength());
        const int from = qMax(selectionStart, line.textStart());
        const int to = qMin(selectionEnd, line.textStart() + line.textLength());
        painter.save();
        if (from < to) {
            const QRectF marked(origin.x() + line.cursorToX(from), place.top(),
                                line.cursorToX(to) - line.cursorToX(from), place.height());
            painter.fillRect(marked, selected.background());
            painter.save();
            painter.setClipRect(marked, Qt::IntersectClip);
            painter.setPen(selected.foreground().color());
            DevicePixelText::draw(&painter, place, Qt::AlignLeft | Qt::AlignTop, lineText);
            painter.restore();
            painter.setClipRegion(QRegion(place.toAlignedRect()) - marked.toAlignedRect(),
                                  Qt::IntersectClip);
        }
        painter.setPen(textColor);
        DevicePixelText::draw(&painter, place, Qt::AlignLeft | Qt::AlignTop, lineText);
        painter.restore();
    }
    const int cursor = context.cursorPosition - block.position();
    if (cursor >= 0 && cursor < block.length())
        layout->drawCursor(&painter, origin - layout->position(), cursor, cursorWidth());
}
