// Paths split on their code page 932 characters. Plain byte handling: also built for this machine
// under the sanitizers, so non-ASCII bytes are written as escapes.
#include "text/PathParts.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
  const char* path;
  const char* directory;
};

// 表 is 0x95 0x5C, ソ is 0x83 0x5C and 示 is 0x8E 0xA6: a second byte of 0x5C is not a "\".
#define HYO "\x95\x5C"
#define SO "\x83\x5C"
#define JI "\x8E\xA6"

const PathCase kDirectoryCases[] = {
    {"", ""},
    {"mildan.ini", ""},
    {"C:\\Tools\\mildan.exe", "C:\\Tools\\"},
    {"C:mildan.ini", "C:"},
    {"sub/mildan.ini", ""},
    {"C:\\a/b\\c/d.ini", "C:\\a/b\\"},
    {HYO JI ".ini", ""},
    {"C:\\Tools\\" HYO JI ".exe", "C:\\Tools\\"},
    {"C:\\" SO "\\" HYO, "C:\\" SO "\\"},
    {"C:\\" HYO, "C:\\"},
    {HYO "\\", HYO "\\"},
    {HYO ":x", HYO ":"},
    // A lead byte at the very end has no second byte; the one before a "\" takes it.
    {"C:\\a\x81", "C:\\"},
    {"a\\\x81\\b", "a\\"},
    {"a\x81\\\\b", "a\x81\\\\"},
    // Single-byte katakana (0xA1-0xDF) lead nothing.
    {"\xB1\\x", "\xB1\\"},
    {"\\\\server\\share\\", "\\\\server\\share\\"},
    {"a\\", "a\\"},
};

TEST(PathParts, DirectoryPartHonoursDoubleByteCharacters) {
  for (const auto& c : kDirectoryCases) {
    EXPECT_EQ(text::DirectoryPart(c.path), c.directory) << c.path;
    EXPECT_EQ(text::DirectoryPart(c.path) + text::FileNamePart(c.path), c.path) << c.path;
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
      {HYO ".exe", HYO ".ini"},
      {"C:\\" HYO ".d\\" SO, "C:\\" HYO ".d\\" SO ".ini"},
      {"", ".ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::ChangeExtension(c.path, ".ini"), c.expected) << c.path;
}

// In UTF-16 every backslash is a separator: 表 (U+8868), 示 (U+793A) and 한 (U+D55C) are single units.
TEST(PathParts, WidePathsSplitAtTheirLastBackslashOrColon) {
  const struct {
    const wchar_t* path;
    const wchar_t* directory;
    const wchar_t* ini;
  } cases[] = {
      {L"", L"", L".ini"},
      {L"mildan.exe", L"", L"mildan.ini"},
      {L"C:\\Users\\\u7530\u4E2D\\mildan.exe", L"C:\\Users\\\u7530\u4E2D\\", L"C:\\Users\\\u7530\u4E2D\\mildan.ini"},
      {L"C:\\\u8868\u793A\\\uD55C.exe", L"C:\\\u8868\u793A\\", L"C:\\\u8868\u793A\\\uD55C.ini"},
      {L"C:mildan", L"C:", L"C:mildan.ini"},
      {L"C:\\a.d/b", L"C:\\", L"C:\\a.ini"},  // "/" is no separator: the name is "a.d/b"
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(text::DirectoryPart(std::wstring_view(c.path)) == c.directory);
    EXPECT_TRUE(text::DirectoryPart(std::wstring_view(c.path)) + text::FileNamePart(std::wstring_view(c.path)) ==
                c.path);
    EXPECT_TRUE(text::ChangeExtension(std::wstring_view(c.path), L".ini") == c.ini);
  }
}

}  // namespace
