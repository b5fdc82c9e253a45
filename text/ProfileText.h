// The profile functions' reading and writing of an initialization file, on its code page 932
// bytes: no conversion through any code page, so the system's code page cannot change them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The longest text a read gives (the profile read's buffer of 2048 bytes, terminator included).
inline constexpr std::size_t kProfileReadLimit = 2047;

// The text of key in section, or the default when the section, the key or its "=" is absent:
// blanks at its ends and one pair of enclosing quotation marks (0x22 or 0x27) removed, the
// default's trailing spaces removed, cut to kProfileReadLimit bytes between two characters.
// Names match with their blanks trimmed, ASCII letters without case.
std::string ProfileRead(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view defaultValue);

// A change of the file: the bytes [begin, end) give way to insert. begin is the start of a line
// or the file's end; end is begin or the end of that line's text (before its line end).
struct ProfileEdit {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string insert;
};

// What writing value (no NUL, CR or LF) under key in section changes: that key's line, or a new
// line after the section's last one, or a new section at the file's end. Nothing when the key
// already holds that value (the file is then left as it is).
std::optional<ProfileEdit> ProfileWrite(std::string_view file, std::string_view section, std::string_view key,
                                        std::string_view value);

std::string Applied(std::string_view file, const ProfileEdit& edit);

}  // namespace text
