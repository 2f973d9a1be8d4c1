// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <vector>

// The conception chart: for each full age of the mother at conception and
// each month of conception, the sex of the child. Pure logic, no text: the
// windows name the months and the sexes.
namespace Chart {

enum class Sex { Girl, Boy };

inline constexpr int FirstAge = 18;
inline constexpr int LastAge = 36;
inline constexpr int AgeCount = LastAge - FirstAge + 1;
inline constexpr int MonthCount = 12;

// The sex for a mother of age FirstAge..LastAge and a month 1..12.
Sex sexFor(int age, int month);

// The months 1..12, in calendar order, that give the sex at the age.
std::vector<int> monthsFor(int age, Sex sex);

} // namespace Chart
