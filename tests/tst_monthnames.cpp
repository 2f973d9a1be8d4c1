// SPDX-License-Identifier: LicenseRef-proprietary

#include "tests/support/LocaleMonths.h"
#include "tests/support/ReadableStrings.h"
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

// The locale's variables are set as given ("LANG=C") and every other one of
// them is left unset, as on a machine where nobody chose a locale.
QStringList monthNamesUnder(const QStringList &settings)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    for (const QString &setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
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
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QStringList>("names");
        const auto all = [](const char *locale) {
            return QStringList{QStringLiteral("LC_ALL=") + QLatin1String(locale)};
        };
        // Stand-alone (nominative) forms, capitalised as at the head of a list.
        QTest::newRow("ru_RU") << all("ru_RU.UTF-8") << LocaleMonths::russian();
        QTest::newRow("en_US") << all("en_US.UTF-8") << LocaleMonths::english();
        QTest::newRow("en_GB from LANG")
            << QStringList{"LANG=en_GB.UTF-8"} << LocaleMonths::english();
        // Lower case in the locale's own data; upper case at the head of a list.
        const QStringList spanish{"Enero",      "Febrero", "Marzo",     "Abril",
                                  "Mayo",       "Junio",   "Julio",     "Agosto",
                                  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
        QTest::newRow("es_ES") << all("es_ES.UTF-8") << spanish;
        // Georgian has capitals (Mtavruli) that are not used at the head of a
        // word, and that fonts mostly lack: title case leaves the names be.
        QTest::newRow("ka_GE") << all("ka_GE.UTF-8")
                               << QStringList{"იანვარი",    "თებერვალი", "მარტი",    "აპრილი",
                                              "მაისი",      "ივნისი",    "ივლისი",   "აგვისტო",
                                              "სექტემბერი", "ოქტომბერი", "ნოემბერი", "დეკემბერი"};
        // No locale chosen: the C locale's English is nobody's choice, and the
        // window names the months in its own language.
        QTest::newRow("C") << all("C") << LocaleMonths::russian();
        QTest::newRow("C.UTF-8") << all("C.UTF-8") << LocaleMonths::russian();
        QTest::newRow("POSIX") << all("POSIX") << LocaleMonths::russian();
        QTest::newRow("LANG=C") << QStringList{"LANG=C"} << LocaleMonths::russian();
        QTest::newRow("nothing set") << QStringList{} << LocaleMonths::russian();
        // A time locale chosen under LANG=C is a choice all the same.
        QTest::newRow("LC_TIME=es_ES under LANG=C")
            << QStringList{"LANG=C", "LC_TIME=es_ES.UTF-8"} << spanish;
    }

    void names()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows takes the regional settings from the user's profile, not the environment");
#endif
        QFETCH(QStringList, locale);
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
        const auto line = [&names](int month) {
            return QStringLiteral("  ") + names.at(month - 1);
        };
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
