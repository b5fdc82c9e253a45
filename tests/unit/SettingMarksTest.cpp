// The marks around stored values. Plain byte handling, also built for this machine.
#include "text/SettingMarks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The empty value still gets both marks, and blanks stay inside them.
TEST(SettingMarks, WrapPutsTheMarksAroundAnyValue) {
  EXPECT_EQ(text::WrapSetting(""), "\xA2\xA3");
  EXPECT_EQ(text::WrapSetting(" a "), "\xA2 a \xA3");
  // The explicit lengths keep the NUL: built from the bare literal, either string would end before
  // it.
  EXPECT_EQ(text::WrapSetting(std::string("\0", 1)), std::string("\xA2\0\xA3", 3));
}

TEST(SettingMarks, UnwrapTakesOffExactlyOneMatchingLayer) {
  const struct {
    std::string text;
    std::string value;
  } cases[] = {
      {"\xA2\xA3", ""},
      {"\xA2 x \xA3", " x "},
      {"\xA2\xA2x\xA3\xA3", "\xA2x\xA3"},
      {"\"x\"", "x"},
      {"\"\"", ""},
      {"\"\xA2x\xA3\"", "\xA2x\xA3"},
      {"\xA2\"x\"\xA3", "\"x\""},
      // Unmatched or lone marks stay.
      {"\xA2x\"", "\xA2x\""},
      {"\"x\xA3", "\"x\xA3"},
      {"\xA3x\xA2", "\xA3x\xA2"},
      {"\xA2", "\xA2"},
      {"\"", "\""},
      {"\xA2x", "\xA2x"},
      {"", ""},
      {"x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::UnwrapSetting(c.text), c.value) << c.text;
  // Unwrapping must undo one wrapping even for texts that already carry marks: "\xA2\xA3" gets a
  // second layer, and only that outer one may come off again.
  for (const auto& c : cases) EXPECT_EQ(text::UnwrapSetting(text::WrapSetting(c.text)), c.text) << c.text;
}

}  // namespace
