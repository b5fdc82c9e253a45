// The settings file on a real desktop: held by another program while the setup writes it (an
// antivirus, an indexer, a sync client), its attributes, its form as Notepad saves it, and a
// replacement that a write cut short left alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "LockSteps.h"
#include "support/TestFiles.h"
#include "text/VerifierText.h"
#include "toolkit/Raii.h"

using namespace e2e;
using namespace lock_steps;
using testing_support::FileExists;

namespace {

// No password yet, in a file that is there to be held.
const std::string kNoPasswordYet = IniWith("736041");

std::string NewPath(const MildanRun& run) { return run.IniPath() + ".new"; }

// Opened as a scanner opens a file that has just changed: others may read it, none may write,
// rename or delete it.
toolkit::FileHandle HoldAgainstWriters(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  return toolkit::FileHandle(file);
}

bool WrittenWithAVerifier(const std::string& ini) {
  return ini.starts_with("[Setting]\r\nPassword=\xA2$pbkdf2-sha256$600000$") && ini.ends_with("\xA3\r\n");
}

struct HeldCase {
  const char* name;
  bool releasedAfterASecond;
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldWhileTheSetupWrites : public ::testing::TestWithParam<HeldCase> {};

// Released a second after the write began: the write waits it out, and nothing is reported. Held
// for good: reported as any write error, and the file stays as it was.
TEST_P(HeldWhileTheSetupWrites, IsWaitedOutOrReportedOnceItStaysHeld) {
  MildanRun run({.ini = kNoPasswordYet});
  HWND setup = WaitSetupDialog(run);
  toolkit::FileHandle held = HoldAgainstWriters(run.IniPath());
  ASSERT_TRUE(held);
  EnterText(setup, L"chosen");
  if (GetParam().releasedAfterASecond) {
    // The new file beside the old one says that the write has begun.
    WaitUntil([&] { return FileExists(NewPath(run)) || FindMessageBox(run.ProcessId()); }, "the write begun");
    Sleep(1000);
    held.Reset();
    PressButton(ExpectStartupQuestion(run), IDNO);
    EXPECT_TRUE(WrittenWithAVerifier(run.IniBytes())) << run.IniBytes();
  } else {
    HWND error = ExpectMessageBox(run, "ミルダン", run.IniPath() + " に書き込めません");
    PressButton(error, IDOK);
    held.Reset();
    EXPECT_EQ(run.IniBytes(), kNoPasswordYet);
  }
  EXPECT_FALSE(FileExists(NewPath(run)));
  // Either way the password just chosen unlocks.
  HWND dialog = WaitUnlockDialog(run);
  EnterText(dialog, L"chosen");
  ExpectUnlock(run, kPasswordText);
}

INSTANTIATE_TEST_SUITE_P(SettingsFile, HeldWhileTheSetupWrites,
                         ::testing::Values(HeldCase{"ReleasedAfterASecond", true}, HeldCase{"HeldForGood", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, AHiddenFileStaysHiddenWhenTheSetupWritesIt) {
  MildanRun run({.ini = kNoPasswordYet, .prepare = [](const std::string& folder) {
                   ASSERT_TRUE(SetFileAttributesA((folder + "mildan.ini").c_str(), FILE_ATTRIBUTE_HIDDEN));
                 }});
  EnterText(WaitSetupDialog(run), L"chosen");
  PressButton(ExpectStartupQuestion(run), IDNO);
  EXPECT_TRUE(WrittenWithAVerifier(run.IniBytes())) << run.IniBytes();
  const DWORD attributes = GetFileAttributesA(run.IniPath().c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN) << std::hex << attributes;
}

// Saved by Notepad (UTF-8 without a byte-order mark; "｢" and "｣" are EF BD A2 and EF BD A3) with
// no password yet: the setup's write keeps that form and every other line's bytes, and its verifier
// reads back.
TEST(SettingsFile, TheSetupKeepsANotepadFileUtf8WithoutAMark) {
  const std::string open = "\xEF\xBD\xA2", close = "\xEF\xBD\xA3";
  // "; ミルダンの設定" in UTF-8.
  const std::string comment =
      "; \xE3\x83\x9F\xE3\x83\xAB\xE3\x83\x80\xE3\x83\xB3\xE3\x81\xAE\xE8\xA8\xAD\xE5\xAE\x9A\r\n[Setting]\r\n";
  const std::string rest = "MasterCode=" + open + "4321" + close + "\r\nDisplays=" + open + "Primary" + close + "\r\n";
  MildanRun run({.ini = comment + "Password=" + open + "736041" + close + "\r\n" + rest});
  EnterText(WaitSetupDialog(run), L"chosen");
  PressButton(ExpectStartupQuestion(run), IDNO);
  const std::string written = run.IniBytes();
  const std::string head = comment + "Password=" + open, tail = close + "\r\n" + rest;
  ASSERT_TRUE(written.size() > head.size() + tail.size() && written.starts_with(head) && written.ends_with(tail))
      << written;
  const std::string verifier = written.substr(head.size(), written.size() - head.size() - tail.size());
  const auto fields = text::ParsePasswordVerifier(verifier);
  ASSERT_TRUE(fields) << verifier;
  EXPECT_EQ(fields->rounds, text::kVerifierDefaultRounds);
  EnterText(WaitUnlockDialog(run), L"chosen");
  ExpectUnlock(run, kPasswordText);
}

// A write cut short between the old file's removal and the rename (a power cut on a FAT stick)
// leaves the new file alone. Taken only when its password is a whole verifier and no settings
// file is there.
struct LeftCase {
  const char* name;
  std::optional<std::string> ini;  // the settings file, if any
  std::string leftNew;             // mildan.ini.new
  bool taken;
};

void PrintTo(const LeftCase& c, std::ostream* out) { *out << c.name; }

const std::string kWhole = IniWith(kPasswordVerifier);

const LeftCase kLeft[] = {
    {"WholeAndAlone", std::nullopt, kWhole, true},
    {"CutInItsVerifier", std::nullopt, kWhole.substr(0, kWhole.find("98jZic") + 6), false},
    {"BesideASettingsFile", IniWith("secret"), kWhole, false},
};

class LeftReplacement : public ::testing::TestWithParam<LeftCase> {};

TEST_P(LeftReplacement, IsTakenOnlyWhenWholeAndAlone) {
  const LeftCase& c = GetParam();
  MildanRun run({.ini = c.ini, .prepare = [&](const std::string& folder) {
                   testing_support::WriteBytes(folder + "mildan.ini.new", c.leftNew);
                 }});
  if (c.taken) {
    // No setup: the password in the file left behind unlocks, and the file is in its place.
    HWND dialog = WaitUnlockDialog(run);
    EXPECT_EQ(FindWindowW(L"TInputQuery", nullptr), nullptr) << "no setup";
    EXPECT_EQ(run.IniBytes(), c.leftNew);
    EXPECT_FALSE(FileExists(NewPath(run)));
    EnterText(dialog, L"password");
    ExpectUnlock(run, kPasswordText);
  } else if (!c.ini) {
    // As if there were no settings: the setup's write replaces the file left behind.
    EnterText(WaitSetupDialog(run), L"chosen");
    PressButton(ExpectStartupQuestion(run), IDNO);
    EXPECT_TRUE(WrittenWithAVerifier(run.IniBytes())) << run.IniBytes();
    EXPECT_FALSE(FileExists(NewPath(run)));
    EnterText(WaitUnlockDialog(run), L"chosen");
    ExpectUnlock(run, kPasswordText);
  } else {
    HWND dialog = WaitUnlockDialog(run);
    EnterText(dialog, L"password");
    PressButton(ExpectMessageBox(run, kMismatchCaption, kMismatchText), IDOK);
    EnterText(dialog, L"secret");
    ExpectUnlock(run, kPasswordText);
    EXPECT_EQ(run.IniBytes(), *c.ini);
    EXPECT_EQ(testing_support::ReadBytes(NewPath(run)), c.leftNew) << "left alone";
  }
}

INSTANTIATE_TEST_SUITE_P(SettingsFile, LeftReplacement, ::testing::ValuesIn(kLeft),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
