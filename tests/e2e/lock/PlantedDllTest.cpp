// A DLL of a system DLL's name beside mildan.exe (a Downloads folder, a shared folder) is never
// loaded: the DLLs the program loads late come from the system folder only.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "LockSteps.h"
#include "support/PlantedDlls.h"
#include "support/ShellFolders.h"
#include "support/TestFiles.h"

using namespace e2e;
using namespace lock_steps;

namespace {

// CNG, loaded late for the password's verifier. Not the other two DLLs mildan loads late, ole32.dll
// and imm32.dll: Windows takes both from the system folder always (they are known DLLs), and Wine's
// own DLLs load them by ways of their own (user32 loads imm32.dll before any code of the program).
constexpr wchar_t kPlanted[] = L"bcrypt";

// Whatever the scenario did, the planted DLL was not loaded by the end of it (once loaded, it may
// make mildan fail on the spot).
class PlantedDllNotLoaded {
 public:
  explicit PlantedDllNotLoaded(std::wstring folder) : folder_(std::move(folder)) {}
  ~PlantedDllNotLoaded() {
    const std::wstring program = testing_support::PlantedDllLoadedBy(folder_, kPlanted);
    EXPECT_EQ(program, L"") << "the planted bcrypt.dll was loaded by " << Utf8(program);
  }
  PlantedDllNotLoaded(const PlantedDllNotLoaded&) = delete;
  PlantedDllNotLoaded& operator=(const PlantedDllNotLoaded&) = delete;

 private:
  std::wstring folder_;
};

TEST(PlantedDll, NeitherTheSetupNorTheShortcutNorAnUnlockLoadsADllBesideTheProgram) {
  testing_support::TempDir startup;
  testing_support::ShellFoldersGuard shellFolders;
  const std::string startupFolder = startup.Path().substr(0, startup.Path().size() - 1);
  ASSERT_TRUE(testing_support::SetStartupValue(REG_SZ, startupFolder + '\0'));
  const testing_support::PlantedDllsPreferred preferred(L"mildan.exe", {kPlanted});

  // The first run: a password chosen (its verifier made by CNG), the shortcut saved, an unlock.
  MildanRun first({.prepare = [](const std::string& folder) { testing_support::PlantDll(Wide(folder), kPlanted); }});
  const PlantedDllNotLoaded notLoaded(first.WideFolder());
  PressButton(ChoosePassword(first, L"password"), IDYES);
  HWND dialog = WaitUnlockDialog(first);
  EXPECT_TRUE(testing_support::FileExists(startup / "mildan.lnk"));
  EnterText(dialog, L"password");
  ExpectUnlock(first, kPasswordText);

  // Started again in the same folder: the first check of a password is the first use of CNG.
  MildanRun again({.folder = first.WideFolder()});
  EnterText(WaitUnlockDialog(again), L"password");
  ExpectUnlock(again, kPasswordText);
}

}  // namespace
