// Splitting paths: code page 932 byte strings, where a 0x5C byte may be a character's second
// byte and not a "\", and UTF-16 paths, as the system's wide functions take them.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Up to and including the last "\" or ":" (not "/"); empty when there is none.
std::string DirectoryPart(std::string_view path);
std::wstring DirectoryPart(std::wstring_view path);

// What follows the directory part.
std::string FileNamePart(std::string_view path);
std::wstring FileNamePart(std::wstring_view path);

// The name with the part from its last "." (after the directory part) replaced by extension;
// a name without one gets extension appended.
std::string ChangeExtension(std::string_view path, std::string_view extension);
std::wstring ChangeExtension(std::wstring_view path, std::wstring_view extension);

}  // namespace text
