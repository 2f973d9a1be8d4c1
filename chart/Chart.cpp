// SPDX-License-Identifier: LicenseRef-proprietary

#include "chart/Chart.h"

#include <array>
#include <cassert>
#include <string_view>

namespace Chart {

namespace {

// One row per age from FirstAge on, one letter per month from January:
// G for a girl, B for a boy. Ages 31, 32 and 34 share a row, and so do 35
// and 36: each still needs its own entry, or every later age would read its
// neighbour's row.
constexpr std::array<std::string_view, AgeCount> Rows{
    "GBGBBBBBBBBB", // 18
    "BGBGGBGGGGBB", // 19
    "GBGGGGGGGGGB", // 20
    "BGGGGGGGGGGG", // 21
    "GBBGBGGBGGGB", // 22
    "BBGBBGBGBBBG", // 23
    "BGBBGBBGGGGG", // 24
    "GBGGBGBBBBBB", // 25
    "BGBGGBGGGGGG", // 26
    "GBGBGGBBBGBB", // 27
    "BGBGGGBBBBGG", // 28
    "GBGBBBBBBGGG", // 29
    "BGBGGGGGGBGB", // 30
    "BGBGGGGGGGBB", // 31
    "BGBGGGGGGGBB", // 32
    "BGBGBGGBGGBB", // 33
    "BGBGGGGGGGBB", // 34
    "BBGBGGGBGGGB", // 35
    "BBGBGGGBGGGB", // 36
};

constexpr bool wellFormed(std::string_view row)
{
    if (row.size() != std::size_t(MonthCount))
        return false;
    for (char letter : row) {
        if (letter != 'G' && letter != 'B')
            return false;
    }
    // Both sexes in every row, so no month list comes out empty.
    return row.find('G') != row.npos && row.find('B') != row.npos;
}

constexpr bool allWellFormed()
{
    for (std::string_view row : Rows) {
        if (!wellFormed(row))
            return false;
    }
    return true;
}
static_assert(allWellFormed(), "every row: twelve letters G or B, both of them");

char letterFor(int age, int month)
{
    assert(age >= FirstAge && age <= LastAge);
    assert(month >= 1 && month <= MonthCount);
    return Rows[std::size_t(age - FirstAge)][std::size_t(month - 1)];
}

} // namespace

Sex sexFor(int age, int month)
{
    return letterFor(age, month) == 'G' ? Sex::Girl : Sex::Boy;
}

std::vector<int> monthsFor(int age, Sex sex)
{
    std::vector<int> months;
    for (int month = 1; month <= MonthCount; ++month) {
        if (sexFor(age, month) == sex)
            months.push_back(month);
    }
    return months;
}

} // namespace Chart
