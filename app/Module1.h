#pragma once

namespace Module1 {

// Start-up: lets one copy of the program run per user, then shows the main
// window and runs until it is closed. Returns the exit status.
int Main(int argc, char *argv[]);

} // namespace Module1
