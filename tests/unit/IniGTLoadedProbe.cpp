// Writes to the file named by its argument the path that end-of-loading resolves for this
// executable's own name (in code page 932), so that IniGTTest can run copies of it under other names.
#include <fstream>

#include "components/IniGT.h"
#include "toolkit/Cp932.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  TIniGT settings(nullptr);
  settings.SetDefaultDir(ddNone);
  settings.Loaded();
  std::ofstream(argv[1], std::ios::binary) << toolkit::Cp932FromWide(settings.IniFile().FileName()).value_or("?");
  return 0;
}
