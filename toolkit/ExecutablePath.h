// The full path of the program's own executable, as the system reports it for the main module.
#pragma once

#include <string>

namespace toolkit {

// In UTF-16, as it is: any folder name, of any length. Raises the system's text on failure.
std::wstring ExecutablePath();

}  // namespace toolkit
