// The "Startup" registry value made into a folder path: its type, its size, its NUL and the
// expansion of a REG_EXPAND_SZ value. Plain UTF-16 handling; the expansion itself is passed in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Value types as the registry numbers them.
inline constexpr unsigned long kStartupRegSz = 1;
inline constexpr unsigned long kStartupRegExpandSz = 2;

struct StartupValueText {
  enum Fault { kNone, kWrongType } fault = kNone;
  std::wstring text;    // UTF-16 code units up to the first NUL; empty for an empty value
  bool expand = false;  // environment variables still to be expanded
};

// The value's data as the registry's wide functions give it (type and bytes: UTF-16,
// little-endian; an odd last byte is no character). An empty value is empty text of any type:
// it names no folder.
StartupValueText StartupValueFromData(unsigned long type, std::string_view data);

// Expands as the system's wide expansion does: given the text, a buffer and its size in
// characters, returns the characters that the whole result takes with its NUL (written only when
// they fit), or 0 on failure.
using WideExpansion = std::function<unsigned long(const wchar_t* text, wchar_t* buffer, unsigned long size)>;

// The whole expanded text, or nothing: never a cut one.
std::optional<std::wstring> ExpandWhole(const std::wstring& text, const WideExpansion& expand);

}  // namespace text
