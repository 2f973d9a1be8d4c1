// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>
#include <QTest>

#include <type_traits>

// QCOMPARE as QtTest has it, but a failed comparison of texts prints both as
// the window shows them: Cyrillic as Cyrillic, where QtTest 6.4 writes
// "\u041C\u0410...", with line breaks and other control characters written
// out. Everything else goes to QtTest's own comparison. Include it after
// <QTest>, in place of QtTest's macro.
namespace ReadableStrings {

// A string as a failure prints it, in quotes; the caller frees it, as
// QtTest frees its own.
char *toString(QStringView text);

bool compareTexts(QStringView actualText, QStringView expectedText, const char *actual,
                  const char *expected, const char *file, int line);

template<typename T>
constexpr bool isText =
    std::is_same_v<T,
                   QString> || std::is_same_v<T, QLatin1String> || std::is_same_v<T, QStringView>;

template<typename A, typename E>
bool compare(const A &actualValue, const E &expectedValue, const char *actual, const char *expected,
             const char *file, int line)
{
    if constexpr (isText<A> && isText<E>) {
        return compareTexts(QString(actualValue), QString(expectedValue), actual, expected, file,
                            line);
    } else {
        return QTest::qCompare(actualValue, expectedValue, actual, expected, file, line);
    }
}

} // namespace ReadableStrings

#undef QCOMPARE
#define QCOMPARE(actual, expected) \
    do { \
        if (!ReadableStrings::compare(actual, expected, #actual, #expected, __FILE__, __LINE__)) \
            return; \
    } while (false)
