/*
 * Checks that an error code comes out as the system's own message or, where there is none, as
 * eight hexadecimal digits, with printf and a separate lookup as references.
 */
#include "toolkit/SystemErrorText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/SystemTexts.h"

namespace {

TEST(SystemErrorText, EightHexDigitsAgreesWithPrintf) {
  // Small codes show the zero padding, 0xABC giving "00000abc"; the large ones have the top bit
  // set.
  for (const unsigned long code : {0ul, 5ul, 0xABCul, 0x80070003ul, 0xDEADBEEFul, 0xFFFFFFFFul}) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.8lx", code);
    EXPECT_EQ(toolkit::EightHexDigits(code), expected) << code;
  }
}

TEST(SystemErrorText, TheSystemsTextOrTheCodeInHexadecimal) {
  // ERROR_FILE_NOT_FOUND has a text; an unassigned code has none and shows as a number.
  const std::optional<std::string> text = testing_support::SystemTextTrimmed(ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(text);
  EXPECT_EQ(toolkit::SystemMessage(ERROR_FILE_NOT_FOUND), text);
  EXPECT_EQ(toolkit::SystemErrorText(ERROR_FILE_NOT_FOUND), *text);
  constexpr unsigned long kNoText = 0x2000BEEF;
  // Confirms first that the system really has no text for this code.
  ASSERT_FALSE(testing_support::SystemTextTrimmed(kNoText));
  EXPECT_FALSE(toolkit::SystemMessage(kNoText));
  EXPECT_EQ(toolkit::SystemErrorText(kNoText), "エラー 2000beef");
}

}  // namespace
