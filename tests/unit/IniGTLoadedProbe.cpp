// Writes to the file named by its argument the path that end-of-loading resolves for this
// executable's own name, so that IniGTTest can run copies of it under other names.
#include <fstream>

#include "components/IniGT.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  TIniGT settings(nullptr);
  settings.SetDefaultDir(ddNone);
  settings.Loaded();
  std::ofstream(argv[1], std::ios::binary) << settings.IniFile().FileName();
  return 0;
}
