#include "toolkit/PathParts.h"

#include <gtest/gtest.h>

#include "toolkit/Cp932.h"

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

TEST(Cp932, LiteralsAreCodePage932Bytes) {
  EXPECT_EQ(std::string("ミルダン"), std::string("\x83\x7E\x83\x8B\x83\x5F\x83\x93"));
  EXPECT_EQ(toolkit::WideFromCp932("ミルダン　ｆｏｒ"), L"\u30DF\u30EB\u30C0\u30F3\u3000\uFF46\uFF4F\uFF52");
}

TEST(Cp932, WideTextWithoutAnExactFormIsRefused) {
  EXPECT_EQ(toolkit::Cp932FromWide(L"パスワード"), std::string("パスワード"));
  EXPECT_EQ(toolkit::Cp932FromWide(L""), std::string());
  // Korean, an emoji and a character that best-fit would map to "a" or "?".
  for (const wchar_t* text : {L"\uD55C", L"\U0001F511", L"\u00E0", L"pass\u00E9"}) {
    EXPECT_FALSE(toolkit::Cp932FromWide(text).has_value());
  }
}

}  // namespace
