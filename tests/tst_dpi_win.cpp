// SPDX-License-Identifier: LicenseRef-proprietary

// The About window's text above 100 %, as Windows shows it (run under Wine at
// LogPixels 144 and 192 by RunAtDpi.cmake): every text is drawn as the same
// text in its font made at the screen's pixel size would be, with as much ink
// and no wider gap inside a word, and, with a bold that is bold at that size,
// the bold captions and links are heavier than regular text.
#include "look/Look.h"
#include "ui/AboutDialog.h"
#include "widgets/ReadOnlyText.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <map>

namespace {

// A column with less ink than this is blank: no more than a glyph's faint
// smoothed edge.
constexpr double BlankColumn = 0.15;
// The ink the window may have against the text drawn at the screen's size.
constexpr double LeastInk = 0.8;
constexpr double MostInk = 1.25;
// A gap inside a word may be this much wider than in the text drawn at the
// screen's size: a size between two whole pixels (16.5 at 150 %) is drawn a
// little narrowed.
constexpr int GapLeeway = 1;
// Bold has at least this much more ink than the same text in regular.
constexpr double BoldOverRegular = 1.2;

struct Text
{
    QString text;
    QFont font;
    QRect place; // logical pixels, in the window
    QColor color; // of the text
};

// How dark each column of a picture of text is against its lightest colour,
// the background: 0 there, 1 for a pixel as dark as black.
struct Ink
{
    QList<double> columns;
    double total = 0;

    explicit Ink(const QImage &picture)
    {
        const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
        int background = 1;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                background = qMax(background, int(grey.pixelColor(x, y).value()));
        columns.fill(0, grey.width());
        for (int y = 0; y < grey.height(); ++y) {
            for (int x = 0; x < grey.width(); ++x) {
                const double ink = qMax(0, background - grey.pixelColor(x, y).value())
                    / double(background);
                columns[x] += ink;
                total += ink;
            }
        }
    }

    bool blank(int x) const { return columns.at(x) < BlankColumn; }
    int first() const
    {
        for (int x = 0; x < columns.size(); ++x)
            if (!blank(x))
                return x;
        return -1;
    }
    int last() const
    {
        for (int x = int(columns.size()) - 1; x >= 0; --x)
            if (!blank(x))
                return x;
        return -1;
    }

    // The widest blank run with ink on both sides within [from, to].
    int widestGap(int from, int to) const
    {
        from = qMax(from, 0);
        to = qMin(to, int(columns.size()) - 1);
        int widest = 0;
        int run = -1; // no ink seen yet
        for (int x = from; x <= to; ++x) {
            if (!blank(x)) {
                widest = qMax(widest, run);
                run = 0;
            } else if (run >= 0) {
                ++run;
            }
        }
        return widest;
    }
};

qreal logicalPixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}

// The font made at the screen's pixel size, as a program that knows the
// screen's scale makes it.
QFont atScale(const QFont &font, qreal scale)
{
    QFont sized(font);
    sized.setPixelSize(qRound(logicalPixelSize(font) * scale));
    return sized;
}

// The text as GDI draws it in that font, unscaled.
QImage drawnAtScale(const Text &text, const QFont &font, qreal scale, QColor background)
{
    const QSize size = (QSizeF(text.place.size()) * scale).toSize() + QSize(64, 8);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setFont(atScale(font, scale));
    painter.setPen(text.color);
    painter.drawText(QRect(QPoint(), size), Qt::AlignLeft | Qt::AlignTop, text.text);
    return picture;
}

// Where each word begins and ends in the text drawn at scale, by its glyphs'
// advances.
QList<QPair<qreal, qreal>> wordsOf(const Text &text, qreal scale)
{
    QTextLayout layout(text.text, atScale(text.font, scale));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    QList<QPair<qreal, qreal>> words;
    qsizetype start = 0;
    while (start < text.text.size()) {
        while (start < text.text.size() && text.text.at(start).isSpace())
            ++start;
        qsizetype end = start;
        while (end < text.text.size() && !text.text.at(end).isSpace())
            ++end;
        if (end > start)
            words.append({line.cursorToX(int(start)), line.cursorToX(int(end))});
        start = end;
    }
    return words;
}

} // namespace

class tst_Dpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawnAtTheScreensSize_data();
    void drawnAtTheScreensSize();

private:
    void addText(const QString &name, const Text &text);

    QWidget *m_owner = nullptr;
    AboutDialog *m_about = nullptr;
    QImage m_shown;
    qreal m_scale = 1;
    std::map<QString, Text> m_texts;
};

void tst_Dpi::initTestCase()
{
    Look::apply();
    m_owner = new QWidget;
    m_about = new AboutDialog(m_owner);
    m_about->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_about));
    m_scale = m_about->devicePixelRatioF();
    QVERIFY2(m_scale > 1, "the screen is at 100 %: run under Wine at LogPixels 144 or 192");
    if (qEnvironmentVariableIsSet("LUNARO_EXPECTED_SCALE"))
        QCOMPARE(qRound(m_scale * 100), qEnvironmentVariableIntValue("LUNARO_EXPECTED_SCALE"));

    for (const char *name : {"versionCaption", "versionLabel", "authorCaption", "authorLabel",
                             "siteCaption", "emailCaption", "siteLink", "emailLink"}) {
        const auto *label = m_about->findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        const QRect contents = label->contentsRect();
        addText(QLatin1String(name),
                {label->text(), label->font(),
                 QRect(label->mapTo(m_about, contents.topLeft()), contents.size()),
                 label->palette().color(label->foregroundRole())});
    }
    // The disclaimer line by line, without the caret its focus shows.
    auto *disclaimer = m_about->findChild<ReadOnlyText *>(QStringLiteral("disclaimer"));
    QVERIFY(disclaimer);
    m_about->findChild<QWidget *>(QStringLiteral("okButton"))->setFocus();
    const QTextBlock block = disclaimer->document()->firstBlock();
    const QTextLayout *layout = block.layout();
    QVERIFY(layout->lineCount() > 1);
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        QTextCursor start(block);
        start.setPosition(block.position() + line.textStart());
        const QRect caret = disclaimer->cursorRect(start);
        addText(QStringLiteral("disclaimer line %1").arg(index + 1),
                {block.text().mid(line.textStart(), line.textLength()).trimmed(),
                 disclaimer->font(),
                 QRect(disclaimer->viewport()->mapTo(m_about, QPoint(0, caret.top())),
                       QSize(disclaimer->viewport()->width(), caret.height())),
                 disclaimer->palette().color(QPalette::Text)});
    }
    QApplication::processEvents();
    m_shown = m_about->grab().toImage();
    QCOMPARE(m_shown.size(), (QSizeF(m_about->size()) * m_scale).toSize());
}

void tst_Dpi::cleanupTestCase()
{
    delete m_owner;
}

void tst_Dpi::addText(const QString &name, const Text &text)
{
    m_texts.emplace(name, text);
}

void tst_Dpi::drawnAtTheScreensSize_data()
{
    QTest::addColumn<QString>("name");
    for (const auto &[name, text] : m_texts)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_Dpi::drawnAtTheScreensSize()
{
    QFETCH(QString, name);
    const Text &text = m_texts.at(name);
    const QRect place(QPointF(text.place.topLeft() * m_scale).toPoint(),
                      (QSizeF(text.place.size()) * m_scale).toSize());
    const QImage shownPart = m_shown.copy(place);
    const Ink shown(shownPart);
    const QColor background = shownPart.pixelColor(0, 0);
    const Ink expected(drawnAtScale(text, text.font, m_scale, background));
    QVERIFY2(shown.first() >= 0, "no text shown");

    // Every stroke there: as much ink as the text drawn at the screen's size.
    const double inkRatio = shown.total / expected.total;
    QVERIFY2(inkRatio >= LeastInk && inkRatio <= MostInk,
             qPrintable(QStringLiteral("%1 times the ink of the text drawn at %2 %")
                            .arg(inkRatio, 0, 'f', 2)
                            .arg(qRound(m_scale * 100))));

    // No gap inside a word wider than there: each word's place from the
    // glyphs' advances, fitted to where the shown text begins and ends.
    const double stretch = double(shown.last() - shown.first() + 1)
        / (expected.last() - expected.first() + 1);
    const auto shownX = [&](qreal x) { return shown.first() + (x - expected.first()) * stretch; };
    for (const auto &[begin, end] : wordsOf(text, m_scale)) {
        const int expectedGap = expected.widestGap(qFloor(begin), qCeil(end));
        const int shownGap = shown.widestGap(qFloor(shownX(begin)), qCeil(shownX(end)));
        QVERIFY2(
            shownGap <= expectedGap + GapLeeway,
            qPrintable(QStringLiteral("a gap of %1 px in a word at x = %2, %3 px drawn at %4 %")
                           .arg(shownGap)
                           .arg(qRound(begin))
                           .arg(expectedGap)
                           .arg(qRound(m_scale * 100))));
    }

    // Bold is heavier than the same text in regular, where the font's bold is
    // (RunAtDpi.cmake).
    if (text.font.bold() && qEnvironmentVariableIntValue("LUNARO_BOLD_FROM_REGULAR") == 1) {
        QFont regular(text.font);
        regular.setBold(false);
        const Ink plain(drawnAtScale(text, regular, m_scale, background));
        const double boldRatio = shown.total / plain.total;
        QVERIFY2(
            boldRatio >= BoldOverRegular,
            qPrintable(
                QStringLiteral("bold has %1 times the ink of regular").arg(boldRatio, 0, 'f', 2)));
    }
}

QTEST_MAIN(tst_Dpi)
#include "tst_dpi_win.moc"
