#include "toolkit/PathParts.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
  const char* path;
  const char* directory;
};

// 表 is 0x95 0x5C and ソ is 0x83 0x5C: their second byte is not a "\".
const PathCase kDirectoryCases[] = {
    {"", ""},
    {"mildan.ini", ""},
    {"C:\\Tools\\mildan.exe", "C:\\Tools\\"},
    {"C:mildan.ini", "C:"},
    {"sub/mildan.ini", ""},
    {"C:\\a/b\\c/d.ini", "C:\\a/b\\"},
    {"表示.ini", ""},
    {"C:\\Tools\\表示.exe", "C:\\Tools\\"},
    {"C:\\ソフト\\表", "C:\\ソフト\\"},
    {"\\\\server\\share\\", "\\\\server\\share\\"},
    {"a\\", "a\\"},
};

TEST(PathParts, DirectoryPartHonoursDoubleByteCharacters) {
  for (const auto& c : kDirectoryCases) {
    EXPECT_EQ(toolkit::DirectoryPart(c.path), c.directory) << c.path;
    EXPECT_EQ(toolkit::DirectoryPart(c.path) + toolkit::FileNamePart(c.path), c.path) << c.path;
  }
}

TEST(PathParts, ChangeExtensionReplacesOnlyTheLastExtensionOfTheName) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"mildan.exe", "mildan.ini"},
      {"mildan", "mildan.ini"},
      {"my.lock.exe", "my.lock.ini"},
      {"C:\\dir.d\\mildan", "C:\\dir.d\\mildan.ini"},
      {"表.exe", "表.ini"},
      {"", ".ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(toolkit::ChangeExtension(c.path, ".ini"), c.expected) << c.path;
}

}  // namespace
