#include "chart/Chart.h"

#include <QLocale>

namespace Chart {

QString sexAt(QStringView row, int monthIndex)
{
    return row.mid(monthIndex, 1).toString();
}

QString monthsWith(QStringView row, QStringView letter)
{
    static constexpr QStringView LineBreak = u"\r\n";
    static constexpr QStringView Indent = u"  ";

    QString text;
    for (int month = 1; month <= MonthCount; ++month) {
        if (row.mid(month - 1, 1) == letter) {
            text += LineBreak;
            text += Indent;
            text += monthName(month);
        }
    }
    // Drop the break in front of the first entry.
    return text.mid(LineBreak.size());
}

QString monthName(int monthNumber)
{
    // A fresh QLocale::system() each time, so a change of the user's
    // regional settings shows at the next call.
    QString name = QLocale::system().standaloneMonthName(monthNumber, QLocale::LongFormat);
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

} // namespace Chart
