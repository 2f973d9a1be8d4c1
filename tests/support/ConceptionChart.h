// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QChar>
#include <QString>

// The conception chart as the design gives it, typed from there and not from
// the program: for each full age of the mother, twelve letters, January
// first, G for a girl and B for a boy.
namespace ConceptionChart {

inline constexpr int FirstAge = 18;
inline constexpr int LastAge = 36;
inline constexpr QChar Girl = u'G';
inline constexpr QChar Boy = u'B';

// The row for an age FirstAge..LastAge.
QString row(int age);

// A data table's "age" column with every age FirstAge..LastAge, a row each.
void addEveryAge();

} // namespace ConceptionChart
