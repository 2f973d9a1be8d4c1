// SPDX-License-Identifier: LicenseRef-proprietary

#include "chart/Chart.h"
#include "tests/support/ConceptionChart.h"
#include "tests/support/ReadableStrings.h"

#include <QTest>

#include <vector>

using Chart::Sex;

Q_DECLARE_METATYPE(Sex)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// An age's row of the chart, January first, as a string of G and B.
QString rowOf(int age)
{
    QString row;
    for (int month = 1; month <= Chart::MonthCount; ++month)
        row += Chart::sexFor(age, month) == Sex::Girl ? u'G' : u'B';
    return row;
}

// The months of a row that hold the letter.
std::vector<int> monthsWith(const QString &row, QChar letter)
{
    std::vector<int> months;
    for (int month = 1; month <= row.size(); ++month) {
        if (row.at(month - 1) == letter)
            months.push_back(month);
    }
    return months;
}

} // namespace

class tst_Chart : public QObject
{
    Q_OBJECT

private slots:
    void agesRunFrom18To36()
    {
        QCOMPARE(Chart::FirstAge, 18);
        QCOMPARE(Chart::LastAge, 36);
        QCOMPARE(Chart::AgeCount, 19);
        QCOMPARE(Chart::MonthCount, 12);
    }

    // Every cell, month by month.
    void everyAgeHasItsRow_data() { ConceptionChart::addEveryAge(); }
    void everyAgeHasItsRow()
    {
        QFETCH(int, age);
        QCOMPARE(rowOf(age), ConceptionChart::row(age));
    }

    // Every age's month lists, for either sex, are its row's months of that
    // sex, in the year's order. (That no list is empty, the build checks.)
    void everyAgeListsItsRowsMonths_data() { ConceptionChart::addEveryAge(); }
    void everyAgeListsItsRowsMonths()
    {
        QFETCH(int, age);
        const QString row = ConceptionChart::row(age);
        QCOMPARE(Chart::monthsFor(age, Sex::Girl), monthsWith(row, ConceptionChart::Girl));
        QCOMPARE(Chart::monthsFor(age, Sex::Boy), monthsWith(row, ConceptionChart::Boy));
    }

    // The ages that share a row answer alike, and 33 between them does not:
    // a row left out would move every later age.
    void sharedRowsKeepTheirPlaces()
    {
        QCOMPARE(rowOf(31), rowOf(32));
        QCOMPARE(rowOf(31), rowOf(34));
        QCOMPARE(rowOf(35), rowOf(36));
        QVERIFY(rowOf(33) != rowOf(32));
        QVERIFY(rowOf(33) != rowOf(34));
    }

    void sexFor_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("month");
        QTest::addColumn<Sex>("sex");
        QTest::newRow("age 18, January") << 18 << 1 << Sex::Girl;
        QTest::newRow("age 18, February") << 18 << 2 << Sex::Boy;
        QTest::newRow("age 18, December") << 18 << 12 << Sex::Boy;
        QTest::newRow("age 25, March") << 25 << 3 << Sex::Girl;
        QTest::newRow("age 33, May") << 33 << 5 << Sex::Boy;
        QTest::newRow("age 34, May") << 34 << 5 << Sex::Girl;
        QTest::newRow("age 36, January") << 36 << 1 << Sex::Boy;
        QTest::newRow("age 36, December") << 36 << 12 << Sex::Boy;
        QTest::newRow("age 23, December") << 23 << 12 << Sex::Girl;
    }

    void sexFor()
    {
        QFETCH(int, age);
        QFETCH(int, month);
        QFETCH(Sex, sex);
        QCOMPARE(Chart::sexFor(age, month), sex);
    }

    void monthsFor_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<std::vector<int>>("months");
        QTest::newRow("boy at 21: January alone") << 21 << Sex::Boy << std::vector<int>{1};
        QTest::newRow("girl at 21: the eleven others")
            << 21 << Sex::Girl << std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("girl at 18: January and March") << 18 << Sex::Girl << std::vector<int>{1, 3};
        QTest::newRow("boy at 36") << 36 << Sex::Boy << std::vector<int>{1, 2, 4, 8, 12};
        QTest::newRow("girl at 23: December last")
            << 23 << Sex::Girl << std::vector<int>{3, 6, 8, 12};
    }

    void monthsFor()
    {
        QFETCH(int, age);
        QFETCH(Sex, sex);
        QFETCH(std::vector<int>, months);
        QCOMPARE(Chart::monthsFor(age, sex), months);
    }
};

QTEST_APPLESS_MAIN(tst_Chart)
#include "tst_chart.moc"
