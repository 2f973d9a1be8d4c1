#include "ui/MonthNames.h"

#include <QLocale>
#include <QStringList>

namespace {

constexpr QLatin1String Indent{"  "};

} // namespace

namespace MonthNames {

QString name(int month)
{
    // A fresh QLocale::system() each time, so a change of the user's
    // regional settings shows at the next call.
    const QString name = QLocale::system().standaloneMonthName(month, QLocale::LongFormat);
    if (name.isEmpty())
        return name;
    // Title case, not upper case: in Georgian the capital letters are not
    // used at the head of a word, and fonts often lack them. Qt 6.4 has no
    // QString::toTitleCase; QChar's takes a whole code point.
    const QList<uint> letters = name.left(2).toUcs4();
    const qsizetype firstSize = QChar::requiresSurrogates(letters.constFirst()) ? 2 : 1;
    const char32_t title = QChar::toTitleCase(char32_t(letters.constFirst()));
    return QString::fromUcs4(&title, 1) + name.mid(firstSize);
}

QString list(const std::vector<int> &months)
{
    QStringList lines;
    for (int month : months)
        lines << Indent + name(month);
    return lines.join(u'\n');
}

QString spokenList(const std::vector<int> &months)
{
    QStringList names;
    for (int month : months)
        names << name(month);
    return names.join(QLatin1String(", "));
}

} // namespace MonthNames
