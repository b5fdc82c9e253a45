// UTF-8 told apart from code page 932 as editors do it. Plain byte handling, also built for this
// machine under the sanitizers.
#include "text/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each sequence alone, after ASCII and before ASCII.
TEST(Utf8Text, OnlyStrictUtf8IsWellFormed) {
  const struct {
    const char* what;
    std::string bytes;
    bool wellFormed;
  } cases[] = {
      {"U+0080, the first of two bytes", "\xC2\x80", true},
      {"U+07FF, the last of two bytes", "\xDF\xBF", true},
      {"U+0800, the first of three bytes", "\xE0\xA0\x80", true},
      {"U+D7FF, before the surrogates", "\xED\x9F\xBF", true},
      {"U+E000, after the surrogates", "\xEE\x80\x80", true},
      {"U+FF62 and U+FF63, the halfwidth corner brackets", "\xEF\xBD\xA2\xEF\xBD\xA3", true},
      {"U+FFFF", "\xEF\xBF\xBF", true},
      {"U+10000, the first of four bytes", "\xF0\x90\x80\x80", true},
      {"U+10FFFF, the last", "\xF4\x8F\xBF\xBF", true},
      {"overlong NUL", "\xC0\x80", false},
      {"overlong slash", "\xC1\xAF", false},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", false},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", false},
      {"U+D800, a surrogate", "\xED\xA0\x80", false},
      {"U+DFFF, a surrogate", "\xED\xBF\xBF", false},
      {"a surrogate pair spelt as two", "\xED\xA0\xBD\xED\xB8\x80", false},
      {"U+110000", "\xF4\x90\x80\x80", false},
      {"a lead byte F5", "\xF5\x80\x80\x80", false},
      {"a byte FF", "\xFF", false},
      {"a byte FE", "\xFE", false},
      {"a lone continuation byte", "\x80", false},
      {"a continuation byte too many", "\xC3\xA9\xA9", false},
      {"two bytes cut", "\xC3", false},
      {"three bytes cut", "\xE8\xA1", false},
      {"four bytes cut", "\xF0\x90\x80", false},
      {"ASCII where the second byte belongs", "\xC3" "A", false},
      {"ASCII where the third byte belongs", "\xE8\xA1" "A", false},
      {"a lead byte where the second byte belongs", "\xE8\xE8\xA1\xA8", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& bytes : {c.bytes, "k=" + c.bytes, c.bytes + "\r\n", "a" + c.bytes + "b"}) {
      EXPECT_EQ(text::IsWellFormedUtf8(bytes), c.wellFormed);
      EXPECT_EQ(text::IsUtf8Text(bytes), c.wellFormed);
    }
  }
}

// ASCII alone (NUL included) is well formed but not UTF-8 text: it reads the same either way.
TEST(Utf8Text, TextNeedsAMultiByteSequence) {
  for (const std::string& bytes : {std::string(), std::string("[Setting]\r\nPassword=x\r\n"), std::string("\0\x7F", 2)}) {
    EXPECT_TRUE(text::IsWellFormedUtf8(bytes)) << bytes;
    EXPECT_FALSE(text::IsUtf8Text(bytes)) << bytes;
  }
}

// Code page 932 files: what mildan writes never passes; halfwidth katakana pairs such as ﾃｩ can.
TEST(Utf8Text, FewCodePage932TextsAreUtf8Text) {
  const struct {
    const char* what;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"a value between mildan's marks", "[Setting]\r\nPassword=\xA2$pbkdf2-sha256$6400$a$b\xA3\r\n", false},
      {"the marks alone", "MasterCode=\xA2\xA3\r\n", false},
      {"kanji and kana", "; \x90\xDD\x92\xE8\r\n[S]\r\nk=\x82\xA0\r\n", false},
      {"a fullwidth blank", "k=\x81\x40\r\n", false},
      {"a halfwidth katakana alone", "k=\xC3\r\n", false},
      {"halfwidth katakana of three", "k=\xC3\xBD\xC4\r\n", false},  // ﾃｽﾄ
      {"the halfwidth katakana pair ﾃｩ", "k=\xC3\xA9\r\n", true},
      {"the halfwidth katakana pair ﾂ｡", "k=\xC2\xA1\r\n", true},
      {"the halfwidth katakana pair ﾟｿ", "k=\xDF\xBF\r\n", true},
      {"ﾀｯ, an overlong form", "k=\xC0\xAF\r\n", false},
      {"ﾃ before a fullwidth blank", "k=\xC3\x81\x40\r\n", true},
      {"a kanji of the second level before a halfwidth katakana", "k=\xE8\xA1\xA8\r\n", true},
      {"a kanji of the IBM extension before ｿ, a surrogate's form", "k=\xED\xBF\xBF\r\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(text::IsUtf8Text(c.bytes), c.utf8) << c.what;
}

}  // namespace
