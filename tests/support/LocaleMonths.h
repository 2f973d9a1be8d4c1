// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QStringList>

// The months' full names as a locale's own data writes them, January first:
// the stand-alone (nominative) forms, capitalised as at the head of a list.
namespace LocaleMonths {

QStringList russian();
QStringList english();

// Those the window shows in the locale the test runs in, where it is Russian
// or English, or the C locale (where the window names them in Russian); none
// for any other.
QStringList ofSystemLocale();

} // namespace LocaleMonths
