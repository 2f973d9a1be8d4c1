// SPDX-License-Identifier: LicenseRef-proprietary

#include "ui/MonthNames.h"

#include <QLocale>
#include <QStringList>

namespace {

constexpr QLatin1String Indent{"  "};

// The locale the months are named in: the user's, read afresh each time so
// that a change of the regional settings shows at the next call. Where the
// user chose none (the C or POSIX locale, as on many a fresh machine or
// container) its English names would be out of place in the Russian window,
// which names them in its own language then. A real locale keeps its own
// names, English too; so does a chosen time locale under LANG=C.
QLocale namingLocale()
{
    const QLocale system = QLocale::system();
    const QLocale c = QLocale::c();
    if (system.language() == QLocale::C
        && system.standaloneMonthName(1, QLocale::LongFormat)
            == c.standaloneMonthName(1, QLocale::LongFormat))
        return QLocale(QLocale::Russian, QLocale::Russia);
    return system;
}

} // namespace

namespace MonthNames {

QString name(int month)
{
    const QString name = namingLocale().standaloneMonthName(month, QLocale::LongFormat);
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
