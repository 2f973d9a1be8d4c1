#pragma once

// Start-up: lets one copy of the program run per user, then shows the main
// window and runs until it is closed. Returns the exit status.
namespace Startup {

int run(int argc, char *argv[]);

} // namespace Startup
