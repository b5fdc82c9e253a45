// Code page 932 as the system knows it, against our conversions and our table of lead bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/Cp932.h"
#include "text/LeadBytes.h"

namespace {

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

TEST(Cp932, LeadByteTableAgreesWithTheSystem) {
  ASSERT_EQ(GetACP(), 932u) << "the bench runs with code page 932";
  int leads = 0;
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    EXPECT_EQ(text::IsCp932LeadByte(byte), IsDBCSLeadByteEx(932, byte) != FALSE) << "byte " << value;
    EXPECT_EQ(text::IsCp932LeadByte(byte), IsDBCSLeadByte(byte) != FALSE) << "byte " << value;
    leads += text::IsCp932LeadByte(byte);
  }
  EXPECT_EQ(leads, 31 + 29);
}

}  // namespace
