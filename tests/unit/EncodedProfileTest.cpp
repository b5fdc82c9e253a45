// The settings file's byte-order marks and UTF-8 without one, and edits carried from its code page
// 932 text to a UTF-8 or UTF-16 body. Plain byte handling: also built for this machine under the
// sanitizers.
#include "text/EncodedProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using text::ProfileEncoding;

// UTF-16LE and UTF-16BE of ASCII text, as the tests' bodies are written.
std::string Utf16(std::string_view ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += {c, '\0'};
  return bytes;
}
std::string Utf16Be(std::string_view ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += {'\0', c};
  return bytes;
}

TEST(EncodedProfile, TheMarkDecidesTheEncodingAndIsKeptApart) {
  const struct {
    std::string bytes;
    ProfileEncoding encoding;
    std::string mark, body;
  } cases[] = {
      {"[s]\r\nk=v\r\n", ProfileEncoding::kCp932, "", "[s]\r\nk=v\r\n"},
      {"\xEF\xBB\xBF[s]\r\n", ProfileEncoding::kUtf8, "\xEF\xBB\xBF", "[s]\r\n"},
      {"\xFF\xFE" + Utf16("[s]"), ProfileEncoding::kUtf16, "\xFF\xFE", Utf16("[s]")},
      {"\xEF\xBB\xBF", ProfileEncoding::kUtf8, "\xEF\xBB\xBF", ""},
      {"\xEF\xBB[s]", ProfileEncoding::kCp932, "", "\xEF\xBB[s]"},  // a cut mark is text
      {"\xFE\xFF" + Utf16Be("[s]"), ProfileEncoding::kUtf16Be, "\xFE\xFF", Utf16Be("[s]")},
      {"\xFE\xFF", ProfileEncoding::kUtf16Be, "\xFE\xFF", ""},
      {"\xFE[s]", ProfileEncoding::kCp932, "", "\xFE[s]"},
      // A NUL outside UTF-16: no text, whatever else the file holds.
      {std::string(6, '\0'), ProfileEncoding::kNotText, "", std::string(6, '\0')},
      {std::string("[s]\r\nk=v\0", 9), ProfileEncoding::kNotText, "", std::string("[s]\r\nk=v\0", 9)},
      {std::string("\xEF\xBB\xBF[s]\0", 7), ProfileEncoding::kNotText, "", std::string("\xEF\xBB\xBF[s]\0", 7)},
      {std::string("k=\xEF\xBD\xA2\0", 6), ProfileEncoding::kNotText, "", std::string("k=\xEF\xBD\xA2\0", 6)},
      {"", ProfileEncoding::kCp932, "", ""},
      // Without a mark: UTF-8 text as a whole (Notepad's ｢v｣), else code page 932.
      {"[s]\r\nk=\xEF\xBD\xA2v\xEF\xBD\xA3\r\n", ProfileEncoding::kUtf8, "", "[s]\r\nk=\xEF\xBD\xA2v\xEF\xBD\xA3\r\n"},
      {"k=\xC3\xA9", ProfileEncoding::kUtf8, "", "k=\xC3\xA9"},  // ﾃｩ in code page 932
      {"[s]\r\nk=\xA2v\xA3\r\n", ProfileEncoding::kCp932, "", "[s]\r\nk=\xA2v\xA3\r\n"},
      {"k=\xEF\xBD\xA2v\xA3", ProfileEncoding::kCp932, "", "k=\xEF\xBD\xA2v\xA3"},
      {"[s]\r\nk=v\r\n", ProfileEncoding::kCp932, "", "[s]\r\nk=v\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const text::EncodedProfile profile = text::DecodedProfile(c.bytes);
    EXPECT_EQ(profile.encoding, c.encoding);
    EXPECT_EQ(profile.mark, c.mark);
    EXPECT_EQ(profile.body, c.body);
  }
}

// Each write's edit, found on the code page 932 text, changes only its own line of a UTF-16 body,
// in either byte order.
TEST(EncodedProfile, AnEditChangesOnlyItsLineOfAUtf16Body) {
  const struct {
    const char* what;
    std::string file, section, key, value, expected;
  } cases[] = {
      {"a value replaced", "[s]\r\nk=old\r\nz=1\r\n", "s", "k", "new", "[s]\r\nk=new\r\nz=1\r\n"},
      {"a key added to its section", "[s]\r\nk=1\r\n[t]\r\nz=2\r\n", "s", "n", "3", "[s]\r\nk=1\r\nn=3\r\n[t]\r\nz=2\r\n"},
      {"a section added after a last line without an end", "[s]\r\nk=1", "t", "n", "3", "[s]\r\nk=1\r\n[t]\r\nn=3\r\n"},
      {"the first line replaced", "[s]\nk=old", "s", "k", "x", "[s]\nk=x"},
      {"an empty body", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<text::ProfileEdit> edit = text::ProfileWrite(c.file, c.section, c.key, c.value);
    ASSERT_TRUE(edit);
    const text::EncodedProfile profile = text::DecodedProfile("\xFF\xFE" + Utf16(c.file));
    EXPECT_EQ(text::EditedBody(profile, c.file, *edit, Utf16), Utf16(c.expected));
    const text::EncodedProfile bigEndian = text::DecodedProfile("\xFE\xFF" + Utf16Be(c.file));
    EXPECT_EQ(text::EditedBody(bigEndian, c.file, *edit, Utf16Be), Utf16Be(c.expected));
  }
}

// A UTF-8 body whose lines are longer in bytes than in code page 932, after a mark or without one:
// the place is found by lines.
TEST(EncodedProfile, AnEditFindsItsLineInAUtf8BodyOfOtherLengths) {
  // "[設定]" and "名=値" in code page 932 and in UTF-8.
  const std::string cp932 = "[\x90\xDD\x92\xE8]\r\n\x96\xBC=\x92\x6C\r\nk=old\r\n";
  const std::string utf8 = "[\xE8\xA8\xAD\xE5\xAE\x9A]\r\n\xE5\x90\x8D=\xE5\x80\xA4\r\nk=old\r\n";
  const std::optional<text::ProfileEdit> edit = text::ProfileWrite(cp932, "\x90\xDD\x92\xE8", "k", "new");
  ASSERT_TRUE(edit);
  const auto ascii = [](std::string_view inserted) { return std::string(inserted); };
  for (const std::string mark : {"\xEF\xBB\xBF", ""}) {
    const text::EncodedProfile profile = text::DecodedProfile(mark + utf8);
    EXPECT_EQ(profile.encoding, ProfileEncoding::kUtf8) << mark.size();
    EXPECT_EQ(text::EditedBody(profile, cp932, *edit, ascii),
              "[\xE8\xA8\xAD\xE5\xAE\x9A]\r\n\xE5\x90\x8D=\xE5\x80\xA4\r\nk=new\r\n")
        << mark.size();
  }
}

}  // namespace
