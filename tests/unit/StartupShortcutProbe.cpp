// Creates this executable's Startup shortcut in the folder named by its argument, so that copies
// under other names, and checkers outside Wine, can look at what the shell link object wrote.
#include <cstdio>

#include "support/ShellFolders.h"
#include "lock/StartupShortcut.h"
#include "toolkit/Exception.h"
#include "toolkit/Raii.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: startup_shortcut_probe STARTUP-FOLDER\n", stderr);
    return 2;
  }
  const toolkit::ComApartment com;
  const testing_support::ShellFoldersGuard restore;
  if (!testing_support::SetStartupValue(REG_SZ, argv[1])) {
    std::fputs("cannot set the Startup value\n", stderr);
    return 2;
  }
  try {
    CreateStartupShortcut();
  } catch (const toolkit::Exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
