// The "Startup" value's data made into a folder text, and the expansion loop against expansions
// that count the way the system's wide function does. Plain byte handling, also built for this
// machine.
#include "text/StartupValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr unsigned long kRegBinary = 3;
constexpr unsigned long kRegDword = 4;

// The bytes that the registry's wide functions give for the text: UTF-16, little-endian.
std::string Utf16Bytes(std::wstring_view text) {
  std::string bytes;
  for (const wchar_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

TEST(StartupValue, TypeSizeAndNul) {
  const struct {
    const char* what;
    unsigned long type;
    std::string data;
    text::StartupValueText::Fault fault;
    std::wstring text;
    bool expand;
  } cases[] = {
      {"empty REG_SZ", text::kStartupRegSz, "", text::StartupValueText::kNone, L"", false},
      {"empty REG_DWORD", kRegDword, "", text::StartupValueText::kNone, L"", false},
      {"REG_SZ of its NUL alone", text::kStartupRegSz, std::string(2, '\0'), text::StartupValueText::kNone, L"", false},
      {"REG_SZ", text::kStartupRegSz, Utf16Bytes(std::wstring(L"C:\\S\0", 5)), text::StartupValueText::kNone, L"C:\\S", false},
      {"REG_SZ without its NUL", text::kStartupRegSz, Utf16Bytes(L"C:\\S"), text::StartupValueText::kNone, L"C:\\S", false},
      {"REG_SZ with a NUL inside", text::kStartupRegSz, Utf16Bytes(std::wstring(L"C:\\S\0\\x\0", 8)),
       text::StartupValueText::kNone, L"C:\\S", false},
      {"REG_SZ of an odd size", text::kStartupRegSz, Utf16Bytes(L"C:\\S") + 'x', text::StartupValueText::kNone, L"C:\\S", false},
      // 田中 and a character outside code page 932 (한): every UTF-16 unit kept.
      {"REG_SZ of any characters", text::kStartupRegSz, Utf16Bytes(L"C:\\\u7530\u4E2D\\\uD55C"), text::StartupValueText::kNone,
       L"C:\\\u7530\u4E2D\\\uD55C", false},
      {"REG_EXPAND_SZ", text::kStartupRegExpandSz, Utf16Bytes(std::wstring(L"%V%\0", 4)), text::StartupValueText::kNone, L"%V%",
       true},
      {"REG_DWORD", kRegDword, std::string("\x01\0\0\0", 4), text::StartupValueText::kWrongType, L"", false},
      {"REG_BINARY", kRegBinary, Utf16Bytes(L"C:\\S"), text::StartupValueText::kWrongType, L"", false},
      {"type 0", 0, Utf16Bytes(L"C:\\S"), text::StartupValueText::kWrongType, L"", false},
  };
  for (const auto& c : cases) {
    const text::StartupValueText value = text::StartupValueFromData(c.type, c.data);
    EXPECT_EQ(value.fault, c.fault) << c.what;
    EXPECT_TRUE(value.text == c.text) << c.what;
    EXPECT_EQ(value.expand, c.expand) << c.what;
  }
}

// Writes result when it fits, with its NUL; returns what the whole takes, as the system does.
unsigned long Platform(const std::wstring& result, wchar_t* buffer, unsigned long size, bool partial = false) {
  const unsigned long needed = static_cast<unsigned long>(result.size() + 1);
  if (needed <= size) {
    result.copy(buffer, result.size());
    buffer[result.size()] = L'\0';
  } else if (partial && size > 0) {
    // Some platforms fill what fits before reporting the count.
    result.copy(buffer, size - 1);
    buffer[size - 1] = L'\0';
  }
  return needed;
}

TEST(StartupValue, ExpansionIsWholeOrNothing) {
  const std::wstring longer(600, L'\x8868');  // 表, six hundred times
  int calls = 0;
  // Shorter, equal, one longer, much longer than the text; filled partly when short.
  for (const std::wstring& result : {std::wstring(L"C:\\S"), std::wstring(L"%V%"), std::wstring(L"%V%x"), longer}) {
    for (const bool partial : {false, true}) {
      calls = 0;
      const auto expanded = text::ExpandWhole(L"%V%", [&](const wchar_t* text, wchar_t* buffer, unsigned long size) {
        ++calls;
        EXPECT_EQ(std::wstring(text), L"%V%");
        return Platform(result, buffer, size, partial);
      });
      ASSERT_TRUE(expanded);
      EXPECT_EQ(*expanded, result);
      EXPECT_LE(calls, 2);
    }
  }

  // A failure, an environment that keeps growing, and counts that do not fit what was written.
  EXPECT_FALSE(text::ExpandWhole(L"%V%", [](const wchar_t*, wchar_t*, unsigned long) { return 0ul; }));
  std::wstring growing = L"C:\\";
  EXPECT_FALSE(text::ExpandWhole(L"%V%", [&](const wchar_t*, wchar_t* buffer, unsigned long size) {
    growing += L"long";
    return Platform(growing, buffer, size);
  }));
  EXPECT_FALSE(text::ExpandWhole(L"%V%", [](const wchar_t*, wchar_t* buffer, unsigned long size) {
    std::fill_n(buffer, size, L'x');  // no NUL where the count says
    return size;
  }));
  EXPECT_FALSE(text::ExpandWhole(L"%V%", [](const wchar_t*, wchar_t* buffer, unsigned long size) {
    std::fill_n(buffer, size, L'\0');
    buffer[0] = L'C';
    return size;  // a NUL before the count's end
  }));
}

}  // namespace
