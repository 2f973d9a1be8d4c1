#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The conception chart: one row per full age of the mother from 18 to 36,
// one letter per month, "G" for a girl and "B" for a boy.
namespace Chart {

inline constexpr int FirstAge = 18;
inline constexpr int AgeCount = 19;
inline constexpr int MonthCount = 12;

inline const QString Girl = QStringLiteral("G");
inline const QString Boy = QStringLiteral("B");

// Row r is the row for age index r (age 18 + r). Ages 31, 32 and 34 share a
// row, and so do 35 and 36: each still needs its own entry, or every later
// age would read its neighbour's row.
inline constexpr std::array<QStringView, AgeCount> Rows{
    u"GBGBBBBBBBBB", // 18
    u"BGBGGBGGGGBB", // 19
    u"GBGGGGGGGGGB", // 20
    u"BGGGGGGGGGGG", // 21
    u"GBBGBGGBGGGB", // 22
    u"BBGBBGBGBBBG", // 23
    u"BGBBGBBGGGGG", // 24
    u"GBGGBGBBBBBB", // 25
    u"BGBGGBGGGGGG", // 26
    u"GBGBGGBBBGBB", // 27
    u"BGBGGGBBBBGG", // 28
    u"GBGBBBBBBGGG", // 29
    u"BGBGGGGGGBGB", // 30
    u"BGBGGGGGGGBB", // 31
    u"BGBGGGGGGGBB", // 32
    u"BGBGBGGBGGBB", // 33
    u"BGBGGGGGGGBB", // 34
    u"BBGBGGGBGGGB", // 35
    u"BBGBGGGBGGGB", // 36
};

// The letter for a month index 0..11 in a chart row.
QString sexAt(QStringView row, int monthIndex);

// The months of a chart row that give the wanted letter, one per line,
// each indented by two spaces, joined by CR LF; empty when none matches.
QString monthsWith(QStringView row, QStringView letter);

// The stand-alone full name of month 1..12 in the user's current locale,
// capitalised as at the head of a list entry. Not cached: it follows the
// locale at the moment of the call.
QString monthName(int monthNumber);

} // namespace Chart
