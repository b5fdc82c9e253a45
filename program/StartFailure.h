// A failure before the message loop, when no window of the program could be made: told in a plain
// box of the system's, under the run's title.
#pragma once

#include <exception>

// Shows the error's text and gives the exit code for it.
int ReportStartFailure(const std::exception& error, const char* title);
