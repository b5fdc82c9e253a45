// What the lock makes of stored values that are not what they should be: a damaged verifier, a
// settings file it cannot read (held by another program, no text), a file saved by Notepad (UTF-8
// without a byte-order mark, UTF-16BE), a Startup folder named through a variable with double-byte
// text.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "LockSteps.h"
#include "support/Owners.h"
#include "support/ShellFolders.h"
#include "support/TestFiles.h"

using namespace e2e;
using namespace lock_steps;

namespace {

const char kErrorCaption[] = "ミルダン";

const std::string kPrefix = "$pbkdf2-sha256$";
const std::string kSalt = ".6UI/S.nXIk8jcbdHx3Fhg";
const std::string kChecksum = "98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44";

// The entry is refused: the mismatch box, confirmed, and the dialog is back with the focus.
void ExpectRefused(const MildanRun& run, HWND dialog, const std::string& entry) {
  EnterText(dialog, Wide(entry));
  PressButton(ExpectMessageBox(run, kMismatchCaption, kMismatchText), IDOK);
  WaitForFocus(EditOf(dialog));
  EXPECT_TRUE(run.Running());
}

// The error box at activation, confirmed; then the unlock dialog and never the setup.
HWND ExpectReportedThenUnlockDialog(const MildanRun& run, const std::string& text) {
  HWND error = ExpectMessageBox(run, kErrorCaption, text);
  EXPECT_TRUE(ReadMessageBox(error).hasIcon);
  PressButton(error, IDOK);
  HWND dialog = WaitUnlockDialog(run);
  EXPECT_EQ(FindWindowW(L"TInputQuery", nullptr), nullptr) << "no setup";
  EXPECT_FALSE(TaskbarVisible());
  return dialog;
}

struct DamagedCase {
  const char* name;
  std::string value;
};

// Each meant as the verifier of "password" (6400 rounds), each damaged.
const DamagedCase kDamaged[] = {
    {"BlankAfter", kPasswordVerifier + " "},
    {"FieldShort", kPrefix + "6400$" + kSalt},
    {"Rounds10000001", kPrefix + "10000001$" + kSalt + "$" + kChecksum},
    {"Salt1025Bytes", kPrefix + "6400$" + std::string(1367, 'A') + "$" + kChecksum},
    {"LetterBefore", "x" + kPasswordVerifier},
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedVerifier : public ::testing::TestWithParam<DamagedCase> {};

// A damaged Password: reported, matched by nothing (not by its own text, which anyone can read),
// no setup; the master code is the way out.
TEST_P(DamagedVerifier, AsPasswordIsReportedAndOnlyTheMasterCodeUnlocks) {
  const std::string& damaged = GetParam().value;
  const std::string ini = IniWith(damaged);
  MildanRun run({.ini = ini});
  HWND dialog = ExpectReportedThenUnlockDialog(run, run.IniPath() + " の 'Password' が壊れています");
  ExpectRefused(run, dialog, damaged);
  ExpectRefused(run, dialog, "password");
  EnterText(dialog, L"736041");
  ExpectUnlock(run, kMasterCodeText);
  EXPECT_EQ(run.IniBytes(), ini) << "nothing written";
}

// A damaged MasterCode: reported, and the master code is off for the run; the password unlocks.
TEST_P(DamagedVerifier, AsMasterCodeIsReportedAndTurnsTheMasterCodeOff) {
  const std::string& damaged = GetParam().value;
  MildanRun run({.ini = IniWith(kPasswordVerifier, damaged)});
  HWND dialog = ExpectReportedThenUnlockDialog(run, run.IniPath() + " の 'MasterCode' が壊れています");
  ExpectRefused(run, dialog, damaged);
  ExpectRefused(run, dialog, "736041");
  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, DamagedVerifier, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// With the password damaged and no master code that can stand in (off, or damaged too), the
// report says that the built-in master code is in force this run, and it unlocks; nothing else
// does. (With the password whole, a master code that is off stays off: Unlock.TheMasterCodeSetting.)
TEST(StoredValues, WithNoUsableSecretTheBuiltInMasterCodeUnlocks) {
  const struct {
    const char* name;
    std::string masterCode;
    std::string damaged;  // as the report names them
  } cases[] = {
      {"the master code off", "", "'Password'"},
      {"the master code damaged too", kPrefix, "'Password' と 'MasterCode'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ini = IniWith(kPasswordVerifier + " ", c.masterCode);
    MildanRun run({.ini = ini});
    HWND dialog = ExpectReportedThenUnlockDialog(
        run, run.IniPath() + " の " + c.damaged +
                 " が壊れています。ほかに使えるものがないため、今回は既定のマスター コードが使えます");
    ExpectRefused(run, dialog, "password");
    ExpectRefused(run, dialog, kPasswordVerifier + " ");
    EnterText(dialog, L"736041");
    ExpectUnlock(run, kMasterCodeText);
    EXPECT_EQ(run.IniBytes(), ini) << "nothing written";
  }
}

// The rows of stored password and master code that decide whether the built-in 736041 is in force:
// a password of an earlier version (clear text) or a verifier with the master code off or damaged
// keeps it out; a damaged password beside a master code of one's own lets only that code in.
TEST(StoredValues, TheBuiltInCodeServesOnlyWhereNoStoredSecretCan) {
  // "9876", as a standard library makes its verifier.
  const std::string masterVerifier = kPrefix + "1000$bWlsZGFuLXRhYmxl$VnU0y35y2KrCzsM5AkW7sx1jWObofTUC0ggbYThAW5g";
  const struct {
    const char* name;
    std::string password, masterCode;
    const char* damaged;  // as the report names it, if any
    std::vector<std::string> refused;
    std::wstring entry;
    const char* unlockText;
  } cases[] = {
      {"clear text, master code off", "password", "", nullptr, {"736041"}, L"password", kPasswordText},
      {"clear text, master code damaged", "password", kPrefix, "'MasterCode'", {"736041", kPrefix}, L"password",
       kPasswordText},
      {"a verifier, master code off", kPasswordVerifier, "", nullptr, {"736041"}, L"password", kPasswordText},
      {"damaged, master code a verifier", kPasswordVerifier + " ", masterVerifier, "'Password'",
       {"736041", "password", masterVerifier}, L"9876", kMasterCodeText},
      {"damaged, master code clear text", kPasswordVerifier + " ", "9876", "'Password'", {"736041", "password"}, L"9876",
       kMasterCodeText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ini = IniWith(c.password, c.masterCode);
    MildanRun run({.ini = ini});
    HWND dialog = c.damaged ? ExpectReportedThenUnlockDialog(run, run.IniPath() + " の " + c.damaged + " が壊れています")
                            : WaitUnlockDialog(run);
    for (const std::string& entry : c.refused) ExpectRefused(run, dialog, entry);
    EnterText(dialog, c.entry);
    ExpectUnlock(run, c.unlockText);
    EXPECT_EQ(run.IniBytes(), ini) << "nothing written";
  }
}

// A settings file as Notepad saves it by default: UTF-8 without a byte-order mark, so that "｢" and
// "｣" are EF BD A2 and EF BD A3, under a comment in Japanese ("; ミルダンの設定").
const std::string kNotepadOpen = "\xEF\xBD\xA2";
const std::string kNotepadClose = "\xEF\xBD\xA3";
std::string NotepadIni(const std::string& password, const std::string& masterCode) {
  return "; \xE3\x83\x9F\xE3\x83\xAB\xE3\x83\x80\xE3\x83\xB3\xE3\x81\xAE\xE8\xA8\xAD\xE5\xAE\x9A\r\n"
         "[Setting]\r\nPassword=" + kNotepadOpen + password + kNotepadClose + "\r\nMasterCode=" + kNotepadOpen +
         masterCode + kNotepadClose + "\r\n";
}

struct NotepadCase {
  const char* name;
  std::string password, masterCode;  // UTF-8, between Notepad's marks
  std::string damaged;               // the key reported at the start, if any
  std::vector<std::string> refused;  // entries refused first
  std::wstring entry;                // then typed, and it unlocks
  const char* unlockText;
};

void PrintTo(const NotepadCase& c, std::ostream* out) { *out << c.name; }

// パスワード in UTF-8.
const std::string kUtf8Katakana = "\xE3\x83\x91\xE3\x82\xB9\xE3\x83\xAF\xE3\x83\xBC\xE3\x83\x89";

const NotepadCase kNotepad[] = {
    {"TheVerifierUnlocksWithThePassword", kPasswordVerifier, "4321", "", {"4321x"}, L"password", kPasswordText},
    {"TheMasterCodeUnlocks", kPasswordVerifier, "4321", "", {"password!"}, L"4321", kMasterCodeText},
    {"AJapaneseClearTextPasswordUnlocks", kUtf8Katakana, "4321", "", {"password"}, L"パスワード", kPasswordText},
    {"AVerifierAfterABlankIsDamaged", " " + kPasswordVerifier, "4321", "Password",
     {"password", " " + kPasswordVerifier}, L"4321", kMasterCodeText},
    {"AVerifierAfterALetterIsDamaged", kPasswordVerifier, "x" + kPasswordVerifier, "MasterCode",
     {"x" + kPasswordVerifier, "736041"}, L"password", kPasswordText},
};

class NotepadFile : public ::testing::TestWithParam<NotepadCase> {};

// Its values read as meant: the marks taken off, the text in code page 932 as the entries are
// compared; a stray character before a verifier is reported as damage, never taken as clear text.
TEST_P(NotepadFile, ReadsAsMeant) {
  const NotepadCase& c = GetParam();
  const std::string ini = NotepadIni(c.password, c.masterCode);
  MildanRun run({.ini = ini});
  HWND dialog = c.damaged.empty()
                    ? WaitUnlockDialog(run)
                    : ExpectReportedThenUnlockDialog(run, run.IniPath() + " の '" + c.damaged + "' が壊れています");
  for (const std::string& entry : c.refused) ExpectRefused(run, dialog, entry);
  EnterText(dialog, c.entry);
  ExpectUnlock(run, c.unlockText);
  EXPECT_EQ(run.IniBytes(), ini) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(StoredValues, NotepadFile, ::testing::ValuesIn(kNotepad),
                         [](const auto& info) { return std::string(info.param.name); });

// Held open without sharing by another program: not read as absent (which would start the setup
// and let whoever is at the console choose the password). Reported; nothing written; the built-in
// master code unlocks.
TEST(StoredValues, ASettingsFileThatCannotBeReadIsReportedAndNothingIsWritten) {
  toolkit::KernelHandle held;
  MildanRun run({.ini = IniWith(kPasswordVerifier, "4321"), .prepare = [&](const std::string& folder) {
                   const HANDLE file = CreateFileA((folder + "mildan.ini").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                   nullptr, OPEN_EXISTING, 0, nullptr);
                   ASSERT_NE(file, INVALID_HANDLE_VALUE);
                   held.Reset(file);
                 }});
  ASSERT_TRUE(held);
  HWND dialog = ExpectReportedThenUnlockDialog(run, run.IniPath() + " を読み込めません");
  ExpectRefused(run, dialog, "password");
  ExpectRefused(run, dialog, "4321");
  EnterText(dialog, L"736041");
  ExpectUnlock(run, kMasterCodeText);
  held.Reset();
  EXPECT_EQ(run.IniBytes(), IniWith(kPasswordVerifier, "4321")) << "nothing written";
}

// Held without sharing by another program as the lock starts (a sync client at sign-in, a scan),
// its owner's master code off. A second's hold is waited out: nothing is reported and the file's
// settings are in force. A longer one is reported, and the built-in code unlocks only while the
// file cannot be read: once it is let go, the check's next tick reads it, and the built-in code is
// refused.
TEST(StoredValues, ASettingsFileHeldAtTheStartIsWaitedForAndReadOnceLetGo) {
  const std::string ini = IniWith(kPasswordVerifier, "");
  for (const DWORD holdMs : {DWORD{1000}, DWORD{8000}}) {
    SCOPED_TRACE(holdMs);
    toolkit::KernelHandle held;
    std::thread release;
    MildanRun run({.ini = ini, .prepare = [&](const std::string& folder) {
                     const HANDLE file =
                         CreateFileA((folder + "mildan.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                     ASSERT_NE(file, INVALID_HANDLE_VALUE);
                     held.Reset(file);
                     release = std::thread([&held, holdMs] {
                       Sleep(holdMs);
                       held.Reset();
                     });
                   }});
    ASSERT_TRUE(release.joinable());
    HWND dialog = nullptr;
    if (holdMs < 2000) {
      dialog = WaitUnlockDialog(run);
      EXPECT_EQ(FindMessageBox(run.ProcessId()), nullptr) << "nothing reported";
    } else {
      dialog = ExpectReportedThenUnlockDialog(run, run.IniPath() + " を読み込めません");
    }
    release.join();
    // The check's ticks (every 500 ms) read the file again.
    Sleep(static_cast<DWORD>(kPromisedMs));
    ExpectRefused(run, dialog, "736041");
    EnterText(dialog, L"password");
    ExpectUnlock(run, kPasswordText);
    EXPECT_EQ(run.IniBytes(), ini) << "nothing written";
  }
}

// Saved by Notepad as "UTF-16 BE" (byte-order mark FE FF): read as such, so no setup runs and the
// master code's "off" holds.
TEST(StoredValues, AUtf16BigEndianFileReadsAsMeant) {
  const std::string ini = testing_support::Utf16BeFile("; \x83\x7E\x83\x8B\x83\x5F\x83\x93\r\n" +
                                                       IniWith(kPasswordVerifier, "") + "Displays=\xA2Primary\xA3\r\n");
  MildanRun run({.ini = ini});
  HWND dialog = WaitUnlockDialog(run);
  EXPECT_EQ(FindMessageBox(run.ProcessId()), nullptr) << "nothing reported";
  EXPECT_EQ(FindWindowW(L"TInputQuery", nullptr), nullptr) << "no setup";
  ExpectRefused(run, dialog, "736041");
  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
  EXPECT_EQ(run.IniBytes(), ini) << "nothing written";
}

// NUL bytes where the settings were (a crash or a power cut while the file was written): no
// settings text. Reported as damaged, never a first run: no setup, nothing written, and the built-in
// code unlocks, as for a file that cannot be read.
TEST(StoredValues, AFileOfNulBytesIsReportedAndNoSetupRuns) {
  for (const std::string& ini : {std::string(80, '\0'), IniWith(kPasswordVerifier, "").substr(0, 30) + std::string(50, '\0')}) {
    SCOPED_TRACE(ini.size());
    MildanRun run({.ini = ini});
    HWND dialog = ExpectReportedThenUnlockDialog(run, run.IniPath() + " が壊れています");
    ExpectRefused(run, dialog, "password");
    EnterText(dialog, L"736041");
    ExpectUnlock(run, kMasterCodeText);
    EXPECT_EQ(run.IniBytes(), ini) << "nothing written";
  }
}

// A REG_EXPAND_SZ Startup value through a variable whose value has double-byte text: expanded
// whole, so the first run's shortcut lands in that folder.
TEST(StoredValues, AnExpandableStartupValueWithDoubleByteTextExpandsWhole) {
  testing_support::TempDir base;
  testing_support::ShellFoldersGuard guard;
  const std::string folder = base / "表示表示表示";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  ASSERT_TRUE(SetEnvironmentVariableA("MILDAN_E2E_STARTUP", folder.c_str()));
  ASSERT_TRUE(testing_support::SetStartupValue(REG_EXPAND_SZ, std::string("%MILDAN_E2E_STARTUP%\0", 21)));
  MildanRun run;
  EnterText(WaitSetupDialog(run), L"secret");
  PressButton(ExpectStartupQuestion(run), IDYES);
  HWND dialog = WaitUnlockDialog(run);
  EXPECT_EQ(FindMessageBox(run.ProcessId()), nullptr) << "no error";
  EXPECT_TRUE(testing_support::FileExists(folder + "\\mildan.lnk"));
  EnterText(dialog, L"secret");
  ExpectUnlock(run, kPasswordText);
  SetEnvironmentVariableA("MILDAN_E2E_STARTUP", nullptr);
}

}  // namespace
