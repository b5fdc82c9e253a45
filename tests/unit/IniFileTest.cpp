// The profile file's whole-file replacement against real files: a write that cannot finish
// leaves the old file whole; one held for a moment by another program is waited out.
#include "toolkit/IniFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "toolkit/Raii.h"
#include "support/TestFiles.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"

using testing_support::FileExists;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

const std::string kOld = "[Setting]\r\nPassword=\xA2old\xA3\r\n";

TEST(ProfileFileReplace, AFileHeldByAReaderIsNotReplacedAndStaysWhole) {
  TempDir dir;
  const std::string path = dir / "mildan.ini";
  WriteBytes(path, kOld);
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  {
    const toolkit::FileHandle owner(held);
    toolkit::TIniFile file(toolkit::WideFromCp932(path));
    try {
      file.WriteString("Setting", "Password", "\xA2new\xA3");
      ADD_FAILURE() << "no exception";
    } catch (const toolkit::Exception& error) {
      EXPECT_EQ(error.Message(), toolkit::WideFromCp932(path + " に書き込めません"));
    }
    EXPECT_EQ(file.ReadString("Setting", "Password", "d"), "\xA2old\xA3");
  }
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_FALSE(FileExists(path + ".new"));
}

// Held by another program for half a second as the write begins: against writers only (the
// replacement waits), or without any sharing (the write's read waits too).
TEST(ProfileFileReplace, AFileHeldForAMomentIsWrittenOnceReleased) {
  for (const DWORD share : {DWORD{FILE_SHARE_READ}, DWORD{0}}) {
    TempDir dir;
    const std::string path = dir / "mildan.ini";
    WriteBytes(path, kOld);
    const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
      Sleep(500);
      CloseHandle(held);
    });
    toolkit::TIniFile file(toolkit::WideFromCp932(path));
    EXPECT_NO_THROW(file.WriteString("Setting", "Password", "\xA2new\xA3")) << share;
    release.join();
    EXPECT_EQ(ReadBytes(path), "[Setting]\r\nPassword=\xA2new\xA3\r\n") << share;
    EXPECT_FALSE(FileExists(path + ".new")) << share;
  }
}

// A crash after the new file was begun and before it took the old one's place.
TEST(ProfileFileReplace, AnInterruptedWriteLeavesTheOldFileReadable) {
  TempDir dir;
  const std::string path = dir / "mildan.ini";
  WriteBytes(path, kOld);
  WriteBytes(path + ".new", "[Setting]\r\nPassword=\xA2ne");
  toolkit::TIniFile file(toolkit::WideFromCp932(path));
  EXPECT_EQ(file.ReadString("Setting", "Password", "d"), "\xA2old\xA3");
  file.WriteString("Setting", "Password", "\xA2new\xA3");
  EXPECT_EQ(ReadBytes(path), "[Setting]\r\nPassword=\xA2new\xA3\r\n");
  EXPECT_FALSE(FileExists(path + ".new"));
}

// Files with a byte-order mark are read through their own encoding and keep it; only the
// written line changes, whatever code page 932 could not hold elsewhere.
TEST(ProfileFileReplace, FilesWithAByteOrderMarkKeepTheirEncoding) {
  TempDir dir;
  const struct {
    std::string before, after;
  } cases[] = {
      {"\xEF\xBB\xBF; Zo\xC3\xAB\r\n[S]\r\nk=\xE8\xA1\xA8\r\n", "\xEF\xBB\xBF; Zo\xC3\xAB\r\n[S]\r\nk=\xE7\xA4\xBA\r\n"},
      {std::string("\xFF\xFE;\0\x5C\xD5\r\0\n\0[\0S\0]\0\n\0k\0=\0v\0", 24),
       std::string("\xFF\xFE;\0\x5C\xD5\r\0\n\0[\0S\0]\0\n\0k\0=\0\x3A\x79", 24)},
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string path = dir / ("bom" + std::to_string(index++) + ".ini");
    WriteBytes(path, c.before);
    toolkit::TIniFile file(toolkit::WideFromCp932(path));
    EXPECT_EQ(file.ReadString("S", "k", "d"), index == 1 ? "\x95\x5C" : "v");
    file.WriteString("S", "k", "\x8E\xA6");
    EXPECT_EQ(ReadBytes(path), c.after) << index;
    EXPECT_EQ(file.ReadString("S", "k", "d"), "\x8E\xA6");
  }
}

// Notepad's UTF-8 without a mark: values read in code page 932; a write changes only its line,
// in UTF-8, and puts no mark before the file.
TEST(ProfileFileReplace, AUtf8FileWithoutAMarkKeepsItsForm) {
  // "; ミルダン Zoë", "Password=｢old｣" and "MasterCode=｢表｣" in UTF-8.
  const std::string comment = "; \xE3\x83\x9F\xE3\x83\xAB\xE3\x83\x80\xE3\x83\xB3 Zo\xC3\xAB\r\n";
  const std::string masterCode = "MasterCode=\xEF\xBD\xA2\xE8\xA1\xA8\xEF\xBD\xA3\r\n";
  TempDir dir;
  const std::string path = dir / "mildan.ini";
  WriteBytes(path, comment + "[Setting]\r\nPassword=\xEF\xBD\xA2old\xEF\xBD\xA3\r\n" + masterCode);
  toolkit::TIniFile file(toolkit::WideFromCp932(path));
  EXPECT_EQ(file.ReadString("Setting", "Password", "d"), "\xA2old\xA3");
  EXPECT_EQ(file.ReadString("Setting", "MasterCode", "d"), "\xA2\x95\x5C\xA3");
  file.WriteString("Setting", "Password", "\xA2\x90\x56\xA3");  // ｢新｣
  EXPECT_EQ(ReadBytes(path), comment + "[Setting]\r\nPassword=\xEF\xBD\xA2\xE6\x96\xB0\xEF\xBD\xA3\r\n" + masterCode);
  EXPECT_EQ(file.ReadString("Setting", "Password", "d"), "\xA2\x90\x56\xA3");
}

// UTF-16LE of ASCII text.
std::string Utf16(const std::string& ascii) {
  std::string wide;
  for (char c : ascii) wide += std::string{c, '\0'};
  return wide;
}

// Several keys of a section in one replacement, in the file's own encoding; every other byte stays.
TEST(ProfileFileReplace, SeveralKeysAreWrittenInOneReplacement) {
  const std::string before = "; c\r\n[Setting]\r\nPassword=old\r\nUnknown = 1 \r\n\r\n[Other]\r\nKey=v\r\n";
  const std::string after =
      "; c\r\n[Setting]\r\nPassword=new\r\nUnknown = 1 \r\nMasterCode=\r\nDisplays=All\r\n\r\n[Other]\r\nKey=v\r\n";
  const struct {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"code page 932", before, after},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
      {"UTF-8 without a mark", "; Zo\xC3\xAB\r\n" + before, "; Zo\xC3\xAB\r\n" + after},
      {"UTF-16 with its mark", "\xFF\xFE" + Utf16(before), "\xFF\xFE" + Utf16(after)},
      {"no file", "", "[Setting]\r\nPassword=new\r\nMasterCode=\r\nDisplays=All\r\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / (std::string(c.name) + ".ini");
    if (!c.before.empty()) WriteBytes(path, c.before);
    toolkit::TIniFile file(toolkit::WideFromCp932(path));
    file.WriteStrings("Setting", {{"Password", "new"}, {"MasterCode", ""}, {"Displays", "All"}});
    EXPECT_EQ(ReadBytes(path), c.after);
    EXPECT_FALSE(FileExists(path + ".new"));
  }
}

// All of them or none: a value that the file cannot carry, or a file held by a reader, leaves the
// file as it was; values it holds already write nothing, so a held file is no error then.
TEST(ProfileFileReplace, SeveralKeysAreWrittenAllOrNone) {
  TempDir dir;
  const std::string path = dir / "mildan.ini";
  const std::string before = "[Setting]\r\nPassword=old\r\nDisplays=All\r\n";
  WriteBytes(path, before);
  toolkit::TIniFile file(toolkit::WideFromCp932(path));
  const auto expectWriteError = [&](const std::vector<std::pair<std::string, std::string>>& values) {
    try {
      file.WriteStrings("Setting", values);
      ADD_FAILURE() << "no exception";
    } catch (const toolkit::Exception& error) {
      EXPECT_EQ(error.Message(), toolkit::WideFromCp932(path + " に書き込めません"));
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(FileExists(path + ".new"));
  };
  expectWriteError({{"Password", "new"}, {"MasterCode", "a\r\nb"}});
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const toolkit::FileHandle owner(held);
  expectWriteError({{"Password", "new"}, {"Displays", "Primary"}});
  file.WriteStrings("Setting", {{"Password", "old"}, {"Displays", "All"}});
  EXPECT_EQ(ReadBytes(path), before);
}

}  // namespace
