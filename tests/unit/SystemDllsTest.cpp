// Where bcrypt.dll comes from when a DLL of that name lies beside the program: each of the two
// defences alone takes the system's. Without them the planted one is loaded, which shows that the
// plant works in this prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/PlantedDlls.h"
#include "support/Processes.h"
#include "support/TestFiles.h"
#include "toolkit/Cp932.h"
#include "toolkit/ExecutablePath.h"

namespace {

TEST(SystemDlls, EachDefenceAloneTakesTheSystemsDllNotTheOneBesideTheProgram) {
  const struct {
    const char* how;
    DWORD exitCode;  // 0: from the system folder, 1: from the probe's
    bool plantedLoaded;
  } cases[] = {
      {"delay-load", 0, false},
      {"default-dirs", 0, false},
      {"plain", 1, true},
  };
  const testing_support::TempDir folder;
  const std::wstring here = toolkit::ExecutablePath();
  const std::wstring probe = folder.WidePath() + toolkit::WideFromCp932(SYSTEM_DLLS_PROBE_EXE);
  ASSERT_TRUE(CopyFileW((here.substr(0, here.rfind(L'\\') + 1) + toolkit::WideFromCp932(SYSTEM_DLLS_PROBE_EXE)).c_str(),
                        probe.c_str(), FALSE));
  testing_support::PlantDll(folder.WidePath(), L"bcrypt");
  const testing_support::PlantedDllsPreferred preferred(toolkit::WideFromCp932(SYSTEM_DLLS_PROBE_EXE), {L"bcrypt"});
  for (const auto& each : cases) {
    SCOPED_TRACE(each.how);
    DeleteFileW((folder.WidePath() + L"bcrypt.dll.loaded").c_str());
    EXPECT_EQ(testing_support::RunAndWait(testing_support::NarrowPath(probe), each.how), each.exitCode);
    EXPECT_EQ(!testing_support::PlantedDllLoadedBy(folder.WidePath(), L"bcrypt").empty(), each.plantedLoaded);
  }
}

}  // namespace
