/*
 * Converts texts between code page 932, UTF-16 and UTF-8, and compares them for the test macros.
 * Comparison happens in UTF-16: the overload for narrow literals widens the expected text with
 * Wide and calls the other. Utf8 is used for what goes into messages.
 */
#include "Text.h"

#include <windows.h>

#include <climits>
#include <cstdio>

#include "DriverError.h"
#include "toolkit/Cp932.h"

namespace e2e {
namespace {

std::string CodePoint(std::wstring_view text, size_t index) {
  // Reached when one text is the beginning of the other: "ab" against "abc" differs at index 2,
  // reported as (end) where U+0063 was expected.
  if (index >= text.size()) return "(end)";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(text[index]));
  return code;
}

// The macro's arguments as written, compiled like every narrow literal to code page 932.
std::string FromSource(const char* expression) { return Utf8(Wide(expression)); }

}  // namespace

std::wstring Wide(std::string_view cp932) { return toolkit::WideFromCp932(cp932); }

std::string Utf8(std::wstring_view text) {
  // WideCharToMultiByte rejects a length of 0, so an empty text is answered here.
  if (text.empty()) return {};
  if (text.size() > INT_MAX) throw DriverError("text too long");
  const int length = static_cast<int>(text.size());
  // The first call only measures. As the length is passed explicitly, no terminator is counted:
  // "あ" needs 3 bytes.
  const int needed = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) ThrowLastError("cannot convert a text to UTF-8");
  std::string bytes(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

std::string Quoted(std::wstring_view text) {
  std::string quoted = "\"";
  quoted.append(Utf8(text)).append("\"");
  return quoted;
}

::testing::AssertionResult TextEquals(const char* actualExpression, const char* expectedExpression,
                                      std::wstring_view actual, std::wstring_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // Counts UTF-16 units, so a character outside the basic plane takes two.
  size_t index = 0;
  while (index < actual.size() && index < expected.size() && actual[index] == expected[index]) ++index;
  return ::testing::AssertionFailure()
         << FromSource(actualExpression) << " is " << Quoted(actual) << "\n"
         << "expected " << FromSource(expectedExpression) << ", " << Quoted(expected) << "\n"
         << "first difference at index " << index << ": " << CodePoint(actual, index) << " where "
         << CodePoint(expected, index) << " was expected";
}

::testing::AssertionResult TextEquals(const char* actualExpression, const char* expectedExpression,
                                      std::wstring_view actual, std::string_view expectedCp932) {
  // Wide returns a std::wstring, which selects the UTF-16 overload rather than this one again.
  return TextEquals(actualExpression, expectedExpression, actual, Wide(expectedCp932));
}

}  // namespace e2e
