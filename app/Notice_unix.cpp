#include "app/Notice.h"

#include "app/DisplayGuard.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace Notice {

void print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void say(const QString &line)
{
    std::fputs((QStringLiteral("lunaro: ") + line + QLatin1Char('\n')).toLocal8Bit().constData(),
               stderr);
    std::fflush(stderr);
}

// A desktop's launcher throws standard error away, or into a log nobody
// reads: only a terminal shows it.
void sayFailure(const QString &line, int &argc, char **argv)
{
    say(line);
    if (::isatty(STDERR_FILENO) || !DisplayGuard::displayNamed())
        return;
    std::unique_ptr<QApplication> app;
    {
        const DisplayGuard guard;
        app = std::make_unique<QApplication>(argc, argv);
    }
    // Qt's word on the button in the language of the line.
    QTranslator qt;
    if (qt.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(&qt);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Lunaro"), line, QMessageBox::Close);
    box.setObjectName(QStringLiteral("failureMessage"));
    box.exec();
}

} // namespace Notice
