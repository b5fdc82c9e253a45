// The test program's own executable as the build names it (THIS_TEST_EXE, a path under Wine's Z:
// drive): what the code under test must find out about its executable, known without that code.
#pragma once

#include <algorithm>
#include <string>

namespace testing_support {

// The full path, with the system's backslashes.
inline std::string ThisTestExecutable() {
  std::string path = THIS_TEST_EXE;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Its folder, ending in "\\" (the build's folders are plain ASCII).
inline std::string ThisTestFolder() {
  const std::string exe = ThisTestExecutable();
  return exe.substr(0, exe.rfind('\\') + 1);
}

}  // namespace testing_support
