#include "app/CommandLine.h"

#include "BuildConfig.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// As the shell's own tools do for a usage error.
constexpr int UsageErrorStatus = 2;

constexpr char Description[] =
    "Tells a child's sex from the mother's age and the month of conception, by a folk chart.\n"
    "Only one copy runs per user: starting it again brings the open window to the front.";

void say(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int refuse(const QString &why)
{
    say(stderr, QStringLiteral("lunaro: %1\nTry 'lunaro --help' for more information.\n").arg(why));
    return UsageErrorStatus;
}

QString versionText()
{
    QString text = QStringLiteral("Lunaro %1\n").arg(QLatin1String(BuildConfig::Version));
    if (const QLatin1String holders(BuildConfig::FontCopyright); !holders.isEmpty()) {
        text += QStringLiteral("Built-in font: Tahoma from Wine, %1, licensed under %2\n")
                    .arg(holders, QLatin1String("LGPL-2.1-or-later"));
    }
    return text;
}

} // namespace

namespace CommandLine {

std::optional<int> answer(int argc, char *argv[])
{
    // The usual start from the menu costs nothing here.
    if (argc < 2)
        return std::nullopt;

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QLatin1String(Description));
    // So that Qt's -session, below, is one option rather than seven letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all lists Qt's options, which the
    // program does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // A desktop's session manager restarts the program with Qt's -session;
    // QApplication takes it from there.
    QCommandLineOption session(QStringLiteral("session"), QString(), QStringLiteral("id"));
    session.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(session);

    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return refuse(QStringLiteral("unexpected argument '%1'").arg(extra.constFirst()));
    if (parser.isSet(help)) {
        // helpText() names the program as QCoreApplication has it.
        int count = argc;
        const QCoreApplication app(count, argv);
        say(stdout, parser.helpText());
        return EXIT_SUCCESS;
    }
    if (parser.isSet(version)) {
        say(stdout, versionText());
        return EXIT_SUCCESS;
    }
    return std::nullopt;
}

} // namespace CommandLine
