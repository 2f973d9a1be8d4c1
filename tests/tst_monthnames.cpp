#include "tests/support/LocaleMonths.h"
#include "ui/MonthNames.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(std::vector<int>)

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

class tst_MonthNames : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("names");
        // Stand-alone (nominative) forms, capitalised as at the head of a list.
        QTest::newRow("ru_RU") << QByteArray("ru_RU.UTF-8") << LocaleMonths::russian();
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8") << LocaleMonths::english();
        // Lower case in the locale's own data; upper case at the head of a list.
        QTest::newRow("es_ES") << QByteArray("es_ES.UTF-8")
                               << QStringList{"Enero", "Febrero", "Marzo", "Abril", "Mayo",
                                              "Junio", "Julio", "Agosto", "Septiembre",
                                              "Octubre", "Noviembre", "Diciembre"};
        // Georgian has capitals (Mtavruli) that are not used at the head of a
        // word, and that fonts mostly lack: title case leaves the names be.
        QTest::newRow("ka_GE") << QByteArray("ka_GE.UTF-8")
                               << QStringList{"იანვარი", "თებერვალი", "მარტი", "აპრილი",
                                              "მაისი", "ივნისი", "ივლისი", "აგვისტო",
                                              "სექტემბერი", "ოქტომბერი", "ნოემბერი",
                                              "დეკემბერი"};
    }

    void names()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows takes the regional settings from the user's profile, not the environment");
#endif
        QFETCH(QByteArray, locale);
        QFETCH(QStringList, names);
        QCOMPARE(monthNamesUnder(locale), names);
    }

    // One line a month, indented by two spaces, with no break before the
    // first line or after the last, in the locale the test runs in.
    void list_data()
    {
        const QStringList names = LocaleMonths::ofSystemLocale();
        if (names.isEmpty())
            QSKIP("the months' names are known here in Russian and in English alone");
        const auto line = [&names](int month) { return QStringLiteral("  ") + names.at(month - 1); };
        QTest::addColumn<std::vector<int>>("months");
        QTest::addColumn<QString>("text");
        QTest::newRow("one month, no line break") << std::vector<int>{1} << line(1);
        QTest::newRow("two months") << std::vector<int>{1, 3} << line(1) + u'\n' + line(3);
        QTest::newRow("the last month") << std::vector<int>{12} << line(12);
        QStringList eleven;
        for (int month = 2; month <= 12; ++month)
            eleven << line(month);
        QTest::newRow("eleven months")
            << std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << eleven.join(u'\n');
        QTest::newRow("none gives empty text") << std::vector<int>{} << QString();
    }

    void list()
    {
        QFETCH(std::vector<int>, months);
        QFETCH(QString, text);
        QCOMPARE(MonthNames::list(months), text);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], PrintMonthNames) == 0) {
        QTextStream out(stdout);
        for (int month = 1; month <= 12; ++month)
            out << MonthNames::name(month) << '\n';
        return 0;
    }
    tst_MonthNames test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_monthnames.moc"
