#include "chart/Chart.h"

#include <QProcess>
#include <QTextStream>
#include <QTest>

namespace {

// Qt reads the regional settings from the environment once per process, as
// a user's session sets them, so each locale is tried in a process of its own.
constexpr char PrintMonthNames[] = "--print-month-names";

QStringList monthNamesUnder(const QByteArray &locale)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), {QLatin1String(PrintMonthNames)});
    if (!probe.waitForFinished())
        return {};
    return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class tst_Chart : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreWellFormed()
    {
        QCOMPARE(Chart::Rows.size(), std::size_t(19));
        for (QStringView row : Chart::Rows) {
            QCOMPARE(row.size(), 12);
            for (QChar letter : row)
                QVERIFY2(letter == u'G' || letter == u'B', qPrintable(row.toString()));
            // So the month list is never empty with this chart.
            QVERIFY(row.contains(u'G'));
            QVERIFY(row.contains(u'B'));
        }
    }

    void sharedRowsKeepTheirPlaces()
    {
        const auto rowOf = [](int age) { return Chart::Rows[age - Chart::FirstAge]; };
        QCOMPARE(rowOf(31), rowOf(32));
        QCOMPARE(rowOf(31), rowOf(34));
        QCOMPARE(rowOf(35), rowOf(36));
        QCOMPARE(rowOf(33), QStringView(u"BGBGBGGBGGBB"));
        QVERIFY(rowOf(33) != rowOf(32));
        QVERIFY(rowOf(33) != rowOf(34));
    }

    void getSex_data()
    {
        QTest::addColumn<int>("ageIndex");
        QTest::addColumn<int>("monthIndex");
        QTest::addColumn<QString>("letter");
        QTest::newRow("age 18, January") << 0 << 0 << "G";
        QTest::newRow("age 18, February") << 0 << 1 << "B";
        QTest::newRow("age 18, December") << 0 << 11 << "B";
        QTest::newRow("age 25, March") << 7 << 2 << "G";
        QTest::newRow("age 33, May") << 15 << 4 << "B";
        QTest::newRow("age 34, May") << 16 << 4 << "G";
        QTest::newRow("age 36, January") << 18 << 0 << "B";
        QTest::newRow("age 36, December") << 18 << 11 << "B";
        QTest::newRow("age 23, December") << 5 << 11 << "G";
    }

    void getSex()
    {
        QFETCH(int, ageIndex);
        QFETCH(int, monthIndex);
        QFETCH(QString, letter);
        QCOMPARE(Chart::sexAt(Chart::Rows[ageIndex], monthIndex), letter);
    }

    void getMonths_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("text");
        const QString age18 = Chart::Rows[0].toString();
        const QString age21 = Chart::Rows[3].toString();
        const auto line = [](int month) { return QStringLiteral("  ") + Chart::monthName(month); };
        QStringList elevenMonths;
        for (int month = 2; month <= 12; ++month)
            elevenMonths << line(month);
        QTest::newRow("single match, no line break") << age21 << "B" << line(1);
        QTest::newRow("eleven matches") << age21 << "G" << elevenMonths.join(QStringLiteral("\r\n"));
        QTest::newRow("two matches") << age18 << "G" << line(1) + "\r\n" + line(3);
        QTest::newRow("last month only") << "GGGGGGGGGGGB" << "B" << line(12);
        QTest::newRow("no match gives empty text") << "GGGGGGGGGGGG" << "B" << "";
        QTest::newRow("letters are case-sensitive") << age18 << "g" << "";
    }

    void getMonths()
    {
        QFETCH(QString, row);
        QFETCH(QString, letter);
        QFETCH(QString, text);
        QCOMPARE(Chart::monthsWith(row, letter), text);
    }

    void getMonth_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("names");
        // Stand-alone (nominative) forms, capitalised as at the head of a list.
        QTest::newRow("ru_RU") << QByteArray("ru_RU.UTF-8")
                               << QStringList{"Январь", "Февраль", "Март", "Апрель", "Май",
                                              "Июнь", "Июль", "Август", "Сентябрь",
                                              "Октябрь", "Ноябрь", "Декабрь"};
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8")
                               << QStringList{"January", "February", "March", "April", "May",
                                              "June", "July", "August", "September", "October",
                                              "November", "December"};
        // Lower case in the locale's own data; upper case at the head of a list.
        QTest::newRow("es_ES") << QByteArray("es_ES.UTF-8")
                               << QStringList{"Enero", "Febrero", "Marzo", "Abril", "Mayo",
                                              "Junio", "Julio", "Agosto", "Septiembre",
                                              "Octubre", "Noviembre", "Diciembre"};
    }

    void getMonth()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows takes the regional settings from the user's profile, not the environment");
#endif
        QFETCH(QByteArray, locale);
        QFETCH(QStringList, names);
        QCOMPARE(monthNamesUnder(locale), names);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], PrintMonthNames) == 0) {
        QTextStream out(stdout);
        for (int month = 1; month <= Chart::MonthCount; ++month)
            out << Chart::monthName(month) << '\n';
        return 0;
    }
    tst_Chart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_chart.moc"
