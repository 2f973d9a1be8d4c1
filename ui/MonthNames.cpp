#include "ui/MonthNames.h"

#include <QLocale>
#include <QStringList>

namespace {

constexpr QLatin1String Indent{"  "};

} // namespace

namespace MonthNames {

QString name(int month)
{
    // A fresh QLocale::system() each time, so a change of the user's
    // regional settings shows at the next call.
    QString name = QLocale::system().standaloneMonthName(month, QLocale::LongFormat);
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString list(const std::vector<int> &months)
{
    QStringList lines;
    for (int month : months)
        lines << Indent + name(month);
    return lines.join(u'\n');
}

QString spokenList(const std::vector<int> &months)
{
    QStringList names;
    for (int month : months)
        names << name(month);
    return names.join(QLatin1String(", "));
}

} // namespace MonthNames
