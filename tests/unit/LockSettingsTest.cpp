// What the lock makes of the settings file as it finds it: only a file absent from a folder that is
// there is a first run; a file that cannot be read now (held, a folder not found, no text) leaves
// the built-in master code alone in force, and a program that holds the file for a moment is
// waited out.
#include "lock/LockSettings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <thread>

#include "components/IniGT.h"
#include "lock/MasterCode.h"
#include "lock/PasswordVerifier.h"
#include "support/TestFiles.h"
#include "toolkit/Cp932.h"
#include "toolkit/Raii.h"

using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

const std::string kStored = "[Setting]\r\nPassword=\xA2secret\xA3\r\nMasterCode=\xA2\xA3\r\nDisplays=\xA2Primary\xA3\r\n";

// Held by another program without sharing, let go after `milliseconds` (never when negative).
class Hold {
 public:
  Hold(const std::string& path, int milliseconds)
      : file_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {
    EXPECT_NE(file_.Get(), INVALID_HANDLE_VALUE);
    if (milliseconds >= 0) {
      release_ = std::thread([this, milliseconds] {
        Sleep(static_cast<DWORD>(milliseconds));
        file_.Reset();
      });
    }
  }
  ~Hold() {
    if (release_.joinable()) release_.join();
  }

 private:
  toolkit::FileHandle file_;
  std::thread release_;
};

TEST(LockSettingsRead, OnlyAFileAbsentFromItsFolderIsAFirstRun) {
  enum class Found { kSettings, kFirstRun, kUnreadable };
  const struct {
    const char* what;
    std::string bytes;   // the file's, or none
    const char* folder;  // where the file is looked for, under the test's folder
    int heldFor;         // milliseconds another program holds it without sharing; -1: not held, -2: all along
    Found found;
    const char* problem;  // the end of the report
  } cases[] = {
      {"absent from its folder", "", "", -1, Found::kFirstRun, nullptr},
      {"in a folder not found", "", "absent\\", -1, Found::kUnreadable, " を読み込めません"},
      {"read as stored", kStored, "", -1, Found::kSettings, nullptr},
      {"held for a moment", kStored, "", 700, Found::kSettings, nullptr},
      {"held all along", kStored, "", -2, Found::kUnreadable, " を読み込めません"},
      {"only NUL bytes", std::string(kStored.size(), '\0'), "", -1, Found::kUnreadable, " が壊れています"},
      {"cut by a NUL", kStored.substr(0, 20) + std::string(4, '\0'), "", -1, Found::kUnreadable, " が壊れています"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / (std::string(c.folder) + "mildan.ini");
    if (!c.bytes.empty()) WriteBytes(path, c.bytes);
    TIniGT settings(nullptr);
    settings.SetFileName(path);
    LockSettings read;
    {
      std::optional<Hold> hold;
      if (c.heldFor != -1) hold.emplace(path, c.heldFor == -2 ? -1 : c.heldFor);
      read = ReadLockSettings(settings);
    }
    EXPECT_EQ(read.firstRun, c.found == Found::kFirstRun);
    EXPECT_EQ(read.unreadable, c.found == Found::kUnreadable);
    if (c.found == Found::kUnreadable) {
      // No password; the built-in code; every display.
      EXPECT_EQ(read.password, kNoPassword);
      EXPECT_EQ(read.masterCode, DefaultMasterCode);
      EXPECT_EQ(read.displays, "All");
    } else if (c.found == Found::kSettings) {
      EXPECT_EQ(read.password, "secret");
      EXPECT_EQ(read.masterCode, "");
      EXPECT_EQ(read.displays, "Primary");
    }
    EXPECT_EQ(read.problem, c.problem ? toolkit::WideFromCp932(path + c.problem) : std::wstring());
  }
}

// Tried again without waiting, a file still held is unreadable at once.
TEST(LockSettingsRead, ATryWithoutWaitingDoesNotWait) {
  TempDir dir;
  const std::string path = dir / "mildan.ini";
  WriteBytes(path, kStored);
  TIniGT settings(nullptr);
  settings.SetFileName(path);
  const Hold hold(path, -1);
  const ULONGLONG start = GetTickCount64();
  EXPECT_TRUE(ReadLockSettings(settings, toolkit::BusyFileRead::kNoWait).unreadable);
  EXPECT_LT(GetTickCount64() - start, 1000u) << "the dialog would stall";
}

// Every kind of stored password against every state of the master code: who gets in, and who is
// refused. The built-in 736041 is in force only where no stored secret could unlock (the password
// damaged, the master code off or damaged); a first run's setup chooses the password ("password"
// here) before anything is asked.
TEST(LockSettingsRead, EachStoredPasswordAgainstEachMasterCode) {
  // "password" and "9876", as a standard library makes their verifiers.
  const std::string passwordVerifier =
      "$pbkdf2-sha256$6400$.6UI/S.nXIk8jcbdHx3Fhg$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44";
  const std::string masterVerifier = "$pbkdf2-sha256$1000$bWlsZGFuLXRhYmxl$VnU0y35y2KrCzsM5AkW7sx1jWObofTUC0ggbYThAW5g";
  const std::optional<std::string> absent;
  const struct {
    const char* name;
    std::optional<std::string> value;
  } passwords[] = {
      {"a verifier", passwordVerifier}, {"clear text", std::string("password")}, {"damaged", passwordVerifier + " "},
      {"absent", absent}, {"736041", std::string("736041")},
  };
  const struct {
    const char* name;
    std::optional<std::string> value;
  } masterCodes[] = {
      {"built in", absent}, {"one's own verifier", masterVerifier}, {"one's own clear text", std::string("9876")},
      {"off", std::string()}, {"damaged", std::string("$pbkdf2-sha256$")},
  };
  using Entries = std::set<std::string>;
  // Who gets in, by the password's row and the master code's column.
  const Entries in[5][5] = {
      {{"password", "736041"}, {"password", "9876"}, {"password", "9876"}, {"password"}, {"password"}},
      {{"password", "736041"}, {"password", "9876"}, {"password", "9876"}, {"password"}, {"password"}},
      {{"736041"}, {"9876"}, {"9876"}, {"736041"}, {"736041"}},
      {{"password", "736041"}, {"password", "9876"}, {"password", "9876"}, {"password"}, {"password"}},
      {{"password", "736041"}, {"password", "9876"}, {"password", "9876"}, {"password"}, {"password"}},
  };
  const Entries tried{"password", "9876", "736041", passwordVerifier + " ", "$pbkdf2-sha256$", "x", ""};
  TempDir dir;
  const std::string path = dir / "mildan.ini";
  for (size_t row = 0; row < 5; row++) {
    for (size_t column = 0; column < 5; column++) {
      const auto& password = passwords[row];
      const auto& masterCode = masterCodes[column];
      SCOPED_TRACE(std::string("password ") + password.name + ", master code " + masterCode.name);
      std::string ini = "[Setting]\r\n";
      if (password.value) ini += "Password=\xA2" + *password.value + "\xA3\r\n";
      if (masterCode.value) ini += "MasterCode=\xA2" + *masterCode.value + "\xA3\r\n";
      WriteBytes(path, ini);
      TIniGT settings(nullptr);
      settings.SetFileName(path);
      LockSettings read = ReadLockSettings(settings);
      EXPECT_EQ(read.firstRun, row >= 3);
      EXPECT_FALSE(read.unreadable);
      if (read.firstRun) read.password = passwordVerifier;
      const bool damaged = row == 2 || column == 4;
      EXPECT_EQ(read.problem.empty(), !damaged);
      const bool builtIn = row == 2 && column >= 3;
      EXPECT_EQ(read.problem.find(toolkit::WideFromCp932("既定のマスター コード")) != std::wstring::npos, builtIn);
      Entries unlocking;
      for (const std::string& entry : tried) {
        if (MasterCodeMatches(entry, read.masterCode) || PasswordMatches(entry, read.password)) unlocking.insert(entry);
      }
      EXPECT_EQ(unlocking, in[row][column]);
    }
  }
}

}  // namespace

