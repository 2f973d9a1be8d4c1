#pragma once

#include <QString>

// How start-up tells the user something, with no window of its own: the one
// place that decides between a line where someone reads it and a message
// box. The words come translated.
namespace Notice {

// Help or version, asked for: on standard output. On Windows, where a window
// program has no console of its own, in the console of the one that started
// it, or else in a message box, as Qt's QCommandLineParser shows its help.
void print(const QString &text);

// A line for the user, after "lunaro: ", on standard error; where Windows
// gives no console to write it to, in a message box.
void say(const QString &line);

// Why the start ends, said as say() says it, and where nobody reads
// standard error, as from a desktop's menu, also in a message box; returns
// once it is closed. Needs no application object, and there must be none:
// a box may need one of its own, made from argc and argv.
void sayFailure(const QString &line, int &argc, char **argv);

} // namespace Notice
