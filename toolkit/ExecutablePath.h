// The full path of the program's own executable, as the system reports it for the main module.
#pragma once

#include <string>

namespace toolkit {

std::string ExecutablePath();

}  // namespace toolkit
