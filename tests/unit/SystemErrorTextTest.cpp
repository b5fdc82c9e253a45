#include "toolkit/SystemErrorText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

namespace {

TEST(SystemErrorText, EightHexDigitsAgreesWithPrintf) {
  for (const unsigned long code : {0ul, 5ul, 0xABCul, 0x80070003ul, 0xDEADBEEFul, 0xFFFFFFFFul}) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.8lx", code);
    EXPECT_EQ(toolkit::EightHexDigits(code), expected) << code;
  }
}

TEST(SystemErrorText, TheSystemsTextOrTheCodeInHexadecimal) {
  // ERROR_FILE_NOT_FOUND has a text; an unassigned code has none and shows as a number.
  EXPECT_EQ(toolkit::SystemErrorText(ERROR_FILE_NOT_FOUND), *toolkit::SystemMessage(ERROR_FILE_NOT_FOUND));
  constexpr unsigned long kNoText = 0x2000BEEF;
  ASSERT_FALSE(toolkit::SystemMessage(kNoText));
  EXPECT_EQ(toolkit::SystemErrorText(kNoText), "エラー 2000beef");
}

}  // namespace
