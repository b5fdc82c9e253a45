// The Windows directory, where the profile functions look for a file named without a directory.
#pragma once

#include <string>

namespace toolkit {

// As GetWindowsDirectoryW writes it into a buffer of 150 characters; empty when it does not fit.
std::wstring WindowsDirectory();

}  // namespace toolkit
