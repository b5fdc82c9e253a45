// Window texts are UTF-16; the system's texts in our sources are code page 932 literals;
// failure messages are UTF-8 so that the test log reads as Japanese.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace e2e {

std::wstring Wide(std::string_view cp932);
std::string Utf8(std::wstring_view text);
// "text" in UTF-8, for messages.
std::string Quoted(std::wstring_view text);

// For EXPECT_TEXT_EQ: on a mismatch both texts are shown readably, with the first difference
// as code points (a full-width blank and an ASCII one look alike).
::testing::AssertionResult TextEquals(const char* actualExpression, const char* expectedExpression,
                                      std::wstring_view actual, std::wstring_view expected);
::testing::AssertionResult TextEquals(const char* actualExpression, const char* expectedExpression,
                                      std::wstring_view actual, std::string_view expectedCp932);

}  // namespace e2e

// EXPECT_TEXT_EQ(Caption(window), "ミルダン"): a UTF-16 text against a code page 932 literal
// (or against a UTF-16 one).
#define EXPECT_TEXT_EQ(actual, expected) EXPECT_PRED_FORMAT2(::e2e::TextEquals, actual, expected)
#define ASSERT_TEXT_EQ(actual, expected) ASSERT_PRED_FORMAT2(::e2e::TextEquals, actual, expected)
