#pragma once

#include <optional>

namespace CommandLine {

// Answers --help and --version, and refuses what the program does not take,
// before any display or single-instance work, so it works anywhere and while
// a copy runs. Returns the exit status when the program should end there,
// nothing when it should go on to its window.
std::optional<int> answer(int argc, char *argv[]);

} // namespace CommandLine
