#pragma once

#include <QStringList>

// The months' full names as a locale's own data writes them, January first:
// the stand-alone (nominative) forms, capitalised as at the head of a list.
namespace LocaleMonths {

QStringList russian();
QStringList english();

// Those of the locale the test runs in, where it is Russian or English (the
// C locale's names are English); none for any other.
QStringList ofSystemLocale();

} // namespace LocaleMonths
