// The system's texts are code page 932 byte strings; these convert them at the UI's edge.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Narrow literals must be compiled to code page 932 bytes (see the root CMakeLists.txt).
// 表 is 0x95 0x5C in code page 932: its second byte is a backslash.
static_assert(sizeof("表") == 3 && static_cast<unsigned char>("表"[0]) == 0x95 && "表"[1] == 0x5C,
              "narrow string literals must be encoded in code page 932");

namespace toolkit {

inline constexpr unsigned kCodePage932 = 932;

// Code page 932 bytes to UTF-16, whatever the system's ANSI code page.
std::wstring WideFromCp932(std::string_view text);

// UTF-16 to code page 932 bytes; nothing when a character has no exact code page 932 form
// (no best-fit, no "?" in its place).
std::optional<std::string> Cp932FromWide(std::wstring_view text);

}  // namespace toolkit
