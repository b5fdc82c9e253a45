// Machines other than the bench's: other ANSI code pages, folders named in Japanese, with
// characters that code page 932 lacks, or with double-byte names whose second byte is "\".
// Each verifier written is also checked by passlib on the host (passlib_verifiers.py).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LockSteps.h"
#include "support/Hex.h"
#include "support/ShellFolders.h"
#include "support/TestFiles.h"
#include "toolkit/Cp932.h"

using namespace e2e;
using namespace lock_steps;
using testing_support::Hex;

namespace {

const char kVerifierStart[] = "[Setting]\r\nPassword=\xA2$pbkdf2-sha256$600000$";

std::wstring WithoutFinalBackslash(std::wstring path) {
  if (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

// A shortcut's target as Wine 8 keeps it: saved in the saving process's ANSI code page alone (in
// the link information and the shell items, with best fit; Windows saves the UTF-16 form too), and
// read back in the reader's. A name outside that code page comes back changed; the working
// directory is saved as UTF-16 and comes back whole.
std::wstring TargetAsWineKeepsIt(const std::wstring& path, UINT savedUnder) {
  const int length = static_cast<int>(path.size());
  std::string bytes(path.size() * 4, '\0');
  bytes.resize(static_cast<size_t>(
      WideCharToMultiByte(savedUnder, 0, path.data(), length, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                          nullptr)));
  std::wstring read(bytes.size(), L'\0');
  read.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                      read.data(), static_cast<int>(read.size()))));
  return read;
}

// The process's next window of the class; a message box in its place fails the test with its text.
HWND NextWindow(const MildanRun& run, const std::wstring& className) {
  HWND found = WaitFor(
      [&]() -> HWND {
        if (HWND box = FindMessageBox(run.ProcessId())) return box;
        const auto windows =
            TopLevelWindows({.processId = run.ProcessId(), .className = className, .visible = true, .enabled = true});
        return windows.empty() ? nullptr : windows.front();
      },
      "a window of class " + Utf8(className) + " or a message box");
  if (ClassName(found) != className) {
    const MessageBoxContent box = ReadMessageBox(found);
    throw DriverError("a message box came instead of " + Utf8(className) + ": \"" + Utf8(box.caption) + "\" \"" +
                      Utf8(box.text) + "\"");
  }
  return found;
}

// The verifier that the first-run setup wrote, as the file holds it: between the marks.
std::string StoredVerifier(const std::string& ini) {
  EXPECT_TRUE(ini.starts_with(kVerifierStart)) << Hex(ini);
  EXPECT_TRUE(ini.ends_with("\xA3\r\n")) << Hex(ini);
  const size_t start = ini.find('\xA2'), end = ini.rfind('\xA3');
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  return ini.substr(start + 1, end - start - 1);
}

// The first run, with No or Yes at the Startup question; it ends unlocked with the new password.
void FirstRun(const MildanRun& run, const std::wstring& password, int startupAnswer) {
  EnterText(NextWindow(run, L"TInputQuery"), password);
  HWND question = ExpectStartupQuestion(run);
  LogForPasslib(Wide(VERIFIER_LOG_DIR), password, StoredVerifier(run.IniBytes()));
  PressButton(question, startupAnswer);
  EnterText(NextWindow(run, L"TInputForm"), password);
  ExpectUnlock(run, kPasswordText);
}

// A later start: no setup, the unlock dialog takes the password, and the file is left as it was.
void UnlocksWithoutSetup(const MildanRun& run, const std::wstring& password, const std::string& ini) {
  EnterText(NextWindow(run, L"TInputForm"), password);
  ExpectUnlock(run, kPasswordText);
  EXPECT_EQ(Hex(run.IniBytes()), Hex(ini));
}

struct Machine {
  const char* name;
  UINT codePage;
  const wchar_t* exeFolder;      // below a fresh temporary folder
  const wchar_t* startupFolder;  // below another
};

void PrintTo(const Machine& machine, std::ostream* out) { *out << machine.name; }

// 表 is 0x95 0x5C and ソ 0x83 0x5C in code page 932; ë, 한 and 글 have no code page 932 form.
const Machine kMachines[] = {
    {"CodePage1252JapaneseFolders", 1252, L"田中\\AppData\\Local\\mildan",
     L"田中\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
    {"CodePage1252JapaneseStartupFolder", 1252, L"mildan", L"田中\\Startup"},
    {"CodePage932FolderOutside932", 932, L"Zoë\\한글\\mildan", L"Zoë\\Startup"},
    {"CodePage932BackslashSecondBytes", 932, L"表示\\ソフト", L"ソフト\\表示"},
    {"CodePage65001JapaneseFolders", CP_UTF8, L"田中\\mildan", L"田中\\Startup"},
};

const wchar_t kPassword[] = L"パスワード表示";
const wchar_t kMasterCode[] = L"裏コード表";

class AnyMachine : public testing::TestWithParam<Machine> {};

TEST_P(AnyMachine, SetsUpMakesTheShortcutAndUnlocksAtTheNextStart) {
  const Machine& machine = GetParam();
  testing_support::TempDir startupRoot;
  const std::wstring startup = startupRoot / std::wstring(machine.startupFolder);
  testing_support::CreateFolders(startup);
  testing_support::ShellFoldersGuard guard;
  ASSERT_TRUE(testing_support::SetStartupFolder(startup));

  MildanRun first({.subfolder = machine.exeFolder, .codePage = machine.codePage});
  FirstRun(first, kPassword, IDYES);
  const std::string ini = first.IniBytes();

  const std::wstring shortcut = startup + L"\\mildan.lnk";
  ASSERT_TRUE(testing_support::FileExists(shortcut)) << Utf8(shortcut);
  const ShortcutContent link = ReadShortcut(shortcut);
  EXPECT_TEXT_EQ(link.target, TargetAsWineKeepsIt(first.WideExePath(), machine.codePage));
  EXPECT_TEXT_EQ(WithoutFinalBackslash(link.workingDirectory), WithoutFinalBackslash(first.WideFolder()));

  MildanRun next({.folder = first.WideFolder(), .codePage = machine.codePage});
  UnlocksWithoutSetup(next, kPassword, ini);
}

INSTANTIATE_TEST_SUITE_P(Machines, AnyMachine, testing::ValuesIn(kMachines),
                         [](const testing::TestParamInfo<Machine>& info) { return info.param.name; });

struct Crossing {
  const char* name;
  UINT setUpUnder;
  UINT startedUnder;
};

void PrintTo(const Crossing& crossing, std::ostream* out) { *out << crossing.name; }

const Crossing kCrossings[] = {
    {"From932To1252", 932, 1252},
    {"From1252To932", 1252, 932},
    {"From932To65001", 932, CP_UTF8},
    {"From65001To932", CP_UTF8, 932},
};

class AcrossCodePages : public testing::TestWithParam<Crossing> {};

// The same installation (an ASCII folder) set up under one code page and started under another,
// with a clear-text master code of double-byte characters added by hand (表 ends in 0x5C).
TEST_P(AcrossCodePages, TheSettingsFileReadsTheSame) {
  const Crossing& crossing = GetParam();
  MildanRun first({.subfolder = L"mildan", .codePage = crossing.setUpUnder});
  FirstRun(first, kPassword, IDNO);
  const std::string ini = first.IniBytes() + "MasterCode=\xA2" + *toolkit::Cp932FromWide(kMasterCode) + "\xA3\r\n";
  testing_support::WriteBytes(first.WideIniPath(), ini);

  MildanRun byMasterCode({.folder = first.WideFolder(), .codePage = crossing.startedUnder});
  EnterText(NextWindow(byMasterCode, L"TInputForm"), kMasterCode);
  ExpectUnlock(byMasterCode, kMasterCodeText);
  EXPECT_EQ(Hex(byMasterCode.IniBytes()), Hex(ini));

  MildanRun byPassword({.folder = first.WideFolder(), .codePage = crossing.startedUnder});
  UnlocksWithoutSetup(byPassword, kPassword, ini);
}

INSTANTIATE_TEST_SUITE_P(Crossings, AcrossCodePages, testing::ValuesIn(kCrossings),
                         [](const testing::TestParamInfo<Crossing>& info) { return info.param.name; });

}  // namespace
