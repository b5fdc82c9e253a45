// The replacement of a whole file against real files: when it leaves ReplaceFileW for the rename,
// paths of any length, a new file that another program holds for a moment.
#include "toolkit/FileReplacement.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/TestFiles.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"

using testing_support::FileExists;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

TEST(FileReplacement, OnlyWhatTheRenameDoesNotShareLeavesReplaceFileForIt) {
  const struct {
    DWORD error;
    bool rename;
  } cases[] = {
      {ERROR_UNABLE_TO_MOVE_REPLACEMENT, true},
      {ERROR_FILE_NOT_FOUND, true},
      {ERROR_INVALID_FUNCTION, true},
      {ERROR_NOT_SUPPORTED, true},
      {ERROR_INVALID_PARAMETER, true},
      {ERROR_CALL_NOT_IMPLEMENTED, true},
      {ERROR_SHARING_VIOLATION, false},
      {ERROR_LOCK_VIOLATION, false},
      {ERROR_ACCESS_DENIED, false},
      {ERROR_UNABLE_TO_REMOVE_REPLACED, false},
      {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false},
      {ERROR_PATH_NOT_FOUND, false},
      {ERROR_DISK_FULL, false},
  };
  for (const auto& c : cases) EXPECT_EQ(toolkit::RenameInsteadOfReplace(c.error), c.rename) << c.error;
}

// Written where there was none (the rename), then replaced (ReplaceFileW), in a folder whose path
// is longer than MAX_PATH: the extended-length form works with both. (Wine does not cut a plain
// path at MAX_PATH as Windows does, so this cannot show that the plain form would fail.)
TEST(FileReplacement, APathLongerThanMaxPathIsWrittenAndReplaced) {
  TempDir dir;
  std::wstring folder = dir.WidePath();
  while (folder.size() < MAX_PATH) folder += std::wstring(60, L'd') + L"\\";
  // The test's own look at the files goes by the extended-length form.
  const std::wstring extended = L"\\\\?\\" + folder + L"mildan.ini";
  testing_support::CreateFolders(L"\\\\?\\" + folder);
  const std::wstring path = folder + L"mildan.ini";
  toolkit::ReplaceFileWithBytes(path, "first");
  EXPECT_EQ(ReadBytes(extended), "first");
  toolkit::ReplaceFileWithBytes(path, "second");
  EXPECT_EQ(ReadBytes(extended), "second");
  EXPECT_FALSE(FileExists(extended + L".new"));
}

// A folder where the file should be is no file to replace: the write fails and the folder stays.
TEST(FileReplacement, AFolderInTheFilesPlaceStays) {
  TempDir dir;
  const std::string path = dir / "mildan.ini";
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  EXPECT_THROW(toolkit::ReplaceFileWithBytes(toolkit::WideFromCp932(path), "new"), toolkit::Exception);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_FALSE(FileExists(path + ".new"));
}

// Another program reads the new file as soon as it is there (a scanner): the write waits.
TEST(FileReplacement, ANewFileHeldForAMomentIsWaitedOut) {
  TempDir dir;
  const std::string path = dir / "mildan.ini";
  WriteBytes(path, "old");
  WriteBytes(path + ".new", "left by an earlier write");
  const HANDLE held =
      CreateFileA((path + ".new").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread release([held] {
    Sleep(500);
    CloseHandle(held);
  });
  toolkit::ReplaceFileWithBytes(toolkit::WideFromCp932(path), "new");
  release.join();
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_FALSE(FileExists(path + ".new"));
}

}  // namespace
