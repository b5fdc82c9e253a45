// The profile file's bytes: what a read gives and what a write changes. Plain byte handling, also
// built for this machine.
#include "text/ProfileText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

using text::ProfileRead;
using text::ProfileWrite;

std::string Bytes(size_t count, char fill = 'x') { return std::string(count, fill); }
// These tests' names have no double-byte letters.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string Repeated(const std::string& unit, size_t count) {
  std::string result;
  for (size_t i = 0; i < count; i++) result += unit;
  return result;
}

TEST(ProfileText, Read) {
  const struct {
    std::string file, section, key, fallback, expected;
  } cases[] = {
      {"[Setting]\r\nPassword=\xA2" "abc\xA3\r\n", "Setting", "Password", "d", "\xA2" "abc\xA3"},
      {"", "S", "k", "d", "d"},
      {"[S]\r\nk=v\r\n", "T", "k", "d", "d"},
      {"[S]\r\nk=v\r\n", "S", "j", "d", "d"},
      {"[S]\r\nk=\r\n", "S", "k", "d", ""},
      {"[S]\r\nk\r\n", "S", "k", "d", "d"},  // no "="
      // Line ends: CR, LF, CR LF, runs of them, none at the end.
      {"[S]\rk=cr\r", "S", "k", "d", "cr"},
      {"[S]\nk=lf\n", "S", "k", "d", "lf"},
      {"[S]\n\r\n\r\rk=mixed", "S", "k", "d", "mixed"},
      // Names without case (ASCII letters) and with their blanks trimmed; values trimmed.
      {"[setting]\r\npassword=v\r\n", "SETTING", "PassWord", "d", "v"},
      {"  [ S\t]  \r\n \t k \x1A=\x0B v w \x0C\x1A\r\n", " S ", "\tk ", "d", "v w"},
      {"[S]\r\nk=\x81\x40v\x81\x40\r\n", "S", "k", "d", "\x81\x40v\x81\x40"},  // U+3000 is no blank
      {"[\x82\x60]\r\nk=v\r\n", "\x82\x81", "k", "d", "d"},                   // full-width letters keep case
      {"[\x83" "a]\r\nk=v\r\n", "\x83" "A", "k", "d", "d"},                  // second byte "a" is no letter
      {"[S]\r\n\x83" "A=v\r\n", "S", "\x83" "a", "d", "d"},
      {"[S]\r\n\x83" "A=v\r\n", "S", "\x83" "A", "d", "v"},
      // Second bytes 0x5C, 0x5B, 0x5D are no "\", "[" or "]".
      {"[\x95\x5C\x8E\xA6]\r\n\x83\x5C\x83t\x83g=\x95\x5C\r\n", "\x95\x5C\x8E\xA6", "\x83\x5C\x83t\x83g", "d", "\x95\x5C"},
      {"[\x83]]\r\nk=v\r\n", "\x83]", "k", "d", "v"},
      {"[a\x83]\r\nk=v\r\n", "a\x83", "k", "d", "d"},
      {"[\x83[]\r\nk=v\r\n", "\x83[", "k", "d", "v"},
      // The first section and key of the name; a header is "[" up to its last "]".
      {"[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\nj=4\r\n", "S", "k", "d", "1"},
      {"[S]\r\nk=1\r\n[S]\r\nj=4\r\n", "S", "j", "d", "d"},
      {"[S]x]y\r\nk=v\r\n", "S]x", "k", "d", "v"},
      {"[S]\r\n[T\r\nk=v\r\n", "S", "k", "d", "v"},  // no "]": a line of the section
      {"[S]\r\n;k=c\r\nk=v\r\n", "S", ";k", "d", "c"},
      {"k=v\r\n[S]\r\n", "", "k", "d", "v"},  // before any header: the section without a name
      {"[S]\r\n=v\r\n", "S", "", "d", "v"},
      // One pair of matching quotation marks.
      {"[S]\r\nk=\"a\"\r\n", "S", "k", "d", "a"},
      {"[S]\r\nk='a'\r\n", "S", "k", "d", "a"},
      {"[S]\r\nk=\"a'\r\n", "S", "k", "d", "\"a'"},
      {"[S]\r\nk=\"\r\n", "S", "k", "d", "\""},
      {"[S]\r\nk=\"\"\r\n", "S", "k", "d", ""},
      {"[S]\r\nk=\" a \"\r\n", "S", "k", "d", " a "},
      {"[S]\r\nk='\"a\"'\r\n", "S", "k", "d", "\"a\""},
      // The default: trailing spaces (only) off, then one pair of quotation marks.
      {"", "S", "k", "  d  ", "  d"},
      {"", "S", "k", "d\t ", "d\t"},
      {"", "S", "k", "   ", ""},
      {"", "S", "k", "\"q\" ", "q"},
      {"", "S", "k", " \"q\" ", " \"q\""},
      {"", "S", "k", "", ""},
      // A NUL ends a name or a value, as in the C strings the profile functions hand on.
      {std::string("[S]\r\nk=a\0b\r\n", 12), "S", "k", "d", "a"},
      {std::string("[S]\r\nk\0x=a\r\n", 12), "S", "k", "d", "a"},
      // Lone lead bytes do not swallow what follows them.
      {"[S]\nk=a\x81\nj=b\n", "S", "j", "d", "b"},
      {"[S]\r\nk\x81=a\r\n", "S", "k\x81", "d", "a"},
      {"[S]\r\nk=a\x81 \r\n", "S", "k", "d", "a\x81"},
      // At most 2047 bytes, cut between two characters.
      {"[S]\r\nk=" + Bytes(3000) + "\r\n", "S", "k", "d", Bytes(2047)},
      {"[S]\r\nk=\"" + Bytes(2047) + "\"\r\n", "S", "k", "d", Bytes(2047)},
      {"[S]\r\nk=\"" + Bytes(2048) + "\"\r\n", "S", "k", "d", Bytes(2047)},
      {"[S]\r\nk=" + Repeated("\x95\x5C", 1500) + "\r\n", "S", "k", "d", Repeated("\x95\x5C", 1023)},
      {"[S]\r\nk=x" + Repeated("\x95\x5C", 1500) + "\r\n", "S", "k", "d", "x" + Repeated("\x95\x5C", 1023)},
      {"", "S", "k", Bytes(3000, 'd'), Bytes(2047, 'd')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::ProfileRead(c.file, c.section, c.key, c.fallback), c.expected)
        << "[" << c.section << "] " << c.key << " in " << c.file.substr(0, 80);
  }
}

TEST(ProfileText, Write) {
  const struct {
    std::string file, section, key, value;
    std::optional<std::string> expected;  // nothing: no change needed
  } cases[] = {
      {"", "Setting", "Password", "\xA2" "abc\xA3", "[Setting]\r\nPassword=\xA2" "abc\xA3\r\n"},
      {"[Setting]\r\nPassword=\xA2" "abc\xA3\r\n", "Setting", "Password", "\xA2x\xA3", "[Setting]\r\nPassword=\xA2x\xA3\r\n"},
      // Only the key's line changes; its name keeps its spelling, its line end stays.
      {"; c\r\n\r\n[setting]\r\n\r\n  password  =  old  \r\n\r\nother=1\r\n", "Setting", "Password", "new",
       "; c\r\n\r\n[setting]\r\n\r\npassword=new\r\n\r\nother=1\r\n"},
      {"[S]\rk=v\r[T]\rk=v\r", "T", "k", "w", "[S]\rk=v\r[T]\rk=w\r"},
      {"[S]\nk\nj=1\n", "S", "k", "v", "[S]\nk=v\nj=1\n"},
      // A new key after the section's last line that is not blank.
      {"x=1\r\n[S]\r\nk=v\r\n\r\n[T]\r\n", "S", "j", "w", "x=1\r\n[S]\r\nk=v\r\nj=w\r\n\r\n[T]\r\n"},
      {"[S]\r\nk=v", "S", "j", "w", "[S]\r\nk=v\r\nj=w\r\n"},
      {"[S]\n\n", "s", "j", "w", "[S]\nj=w\r\n\n"},
      {"[S]\r\n[S]\r\n", "S", "j", "w", "[S]\r\nj=w\r\n[S]\r\n"},
      {"[S]\r\n", "", "j", "w", "j=w\r\n[S]\r\n"},
      // A new section at the end.
      {"[S]\r\nk=v", "T", "k", "v", "[S]\r\nk=v\r\n[T]\r\nk=v\r\n"},
      {"[S]\r\nk=v\r\n\r\n", "T", "k", "v", "[S]\r\nk=v\r\n\r\n[T]\r\nk=v\r\n"},
      {"[S]\r", "T", "k", "v", "[S]\r[T]\r\nk=v\r\n"},
      // Names trimmed; blanks before the value would not be read back.
      {"[S]\r\nk=v\r\n", " S ", " j\t", "  w  ", "[S]\r\nk=v\r\nj=w  \r\n"},
      // No change needed: the key holds that value as the read sees it before quotation marks go.
      {"[S]\r\nk= v\r\n", "S", "k", "v", std::nullopt},
      {"[S]\r\nk=\"v\"\r\n", "S", "k", "\"v\"", std::nullopt},
      {"[S]\r\nK=v \r\n", "s", "k", " v", std::nullopt},
      {"[S]\r\nk=\"v\"\r\n", "S", "k", "v", "[S]\r\nk=v\r\n"},
      {"[S]\r\nk\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
      // Double-byte names with second bytes that are letters, "\", "[" or "]".
      {"[\x95\x5C]\r\n\x83]=1\r\n", "\x95\x5C", "\x83]", "2", "[\x95\x5C]\r\n\x83]=2\r\n"},
      {"[\x83" "a]\r\n", "\x83" "A", "k", "v", "[\x83" "a]\r\n[\x83" "A]\r\nk=v\r\n"},
  };
  for (const auto& c : cases) {
    const auto edit = text::ProfileWrite(c.file, c.section, c.key, c.value);
    ASSERT_EQ(edit.has_value(), c.expected.has_value()) << c.file;
    if (edit) {
      EXPECT_EQ(text::Applied(c.file, *edit), *c.expected) << c.file;
    }
  }
}

// Whatever the file, a written value reads back, and every other key reads as before.
TEST(ProfileText, WrittenValuesReadBackAndOthersStay) {
  const std::string files[] = {
      "", "[S]\r\nk=v\r\n", "\r\n[s]\rK\n[T]\r\nk=1\r\nj='2'\r\n[S]\r\nk=3",
      "x=0\n[S]x]\n[S]\n k = \" a \" \n", "[\x95\x5C]\r\n\x83]=1\r\n[S]\r\n",
  };
  const std::string values[] = {"", "\xA2 v \xA3", "\"q\"", "'", Bytes(2045), Repeated("\x95\x5C", 1022) + "x"};
  const std::string keys[] = {"k", "K", "j", "x", "\x83]", "new"};
  for (const std::string& file : files) {
    for (const char* section : {"S", "T", "s", "\x95\x5C", "U", ""}) {
      for (const std::string& key : keys) {
        for (const std::string& value : values) {
          const auto edit = text::ProfileWrite(file, section, key, value);
          const std::string after = edit ? text::Applied(file, *edit) : file;
          EXPECT_EQ(text::ProfileRead(after, section, key, "d"), text::ProfileRead("[S]\r\nk=" + value, "S", "k", "d"));
          for (const char* otherSection : {"S", "T", "U", ""}) {
            for (const std::string& other : keys) {
              if (SameName(otherSection, section) && SameName(other, key)) continue;
              EXPECT_EQ(text::ProfileRead(after, otherSection, other, "d"), text::ProfileRead(file, otherSection, other, "d"))
                  << file << " [" << section << "] " << key;
            }
          }
        }
      }
    }
  }
}

// A write only computes the new bytes: until they replace the file, the old bytes stand whole and
// read as before, and the new bytes alone hold the new value.
TEST(ProfileText, TheOldBytesStandUntilTheNewOnesReplaceThem) {
  const std::string old = "[Setting]\r\nPassword=\xA2old\xA3\r\n";
  const std::string copy = old;
  const auto edit = text::ProfileWrite(old, "Setting", "Password", "\xA2new\xA3");
  ASSERT_TRUE(edit);
  EXPECT_EQ(old, copy);
  EXPECT_EQ(text::ProfileRead(old, "Setting", "Password", "d"), "\xA2old\xA3");
  EXPECT_EQ(text::ProfileRead(text::Applied(old, *edit), "Setting", "Password", "d"), "\xA2new\xA3");
}

}  // namespace
