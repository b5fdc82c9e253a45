/*
 * Cuts paths behind their last "\" or ":" and changes extensions, with the same templates for byte
 * and UTF-16 strings. DirectoryLength decides each split, so the directory and file name parts
 * joined give the path again.
 */
#include "text/PathParts.h"

#include "text/LeadBytes.h"

namespace text {
namespace {

// Length of the directory part. In code page 932 a lead byte and the byte after it are one
// character; in UTF-16 every "\" is one.
template <typename Char>
size_t DirectoryLength(std::basic_string_view<Char> path) {
  size_t length = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Char c = path[i];
    if constexpr (sizeof(Char) == 1) {
      // The bytes 0x83 0x5C are one character, so that 0x5C is skipped as a separator. A lead byte
      // at the very end stands alone.
      if (IsCp932LeadByte(c) && i + 1 < path.size()) {
        ++i;
        continue;
      }
    }
    if (c == Char('\\') || c == Char(':')) length = i + 1;
  }
  return length;
}

template <typename Char>
std::basic_string<Char> ChangeExtensionOf(std::basic_string_view<Char> path, std::basic_string_view<Char> extension) {
  const size_t directory = DirectoryLength(path);
  const size_t dot = path.rfind(Char('.'));
  // A dot inside a folder's name does not count: in "C:\a.b\c" the dot is at 4 and the directory
  // part is 7 long, so the extension is appended.
  const size_t stem = (dot != std::basic_string_view<Char>::npos && dot >= directory) ? dot : path.size();
  return std::basic_string<Char>(path.substr(0, stem)).append(extension);
}

}  // namespace

std::string DirectoryPart(std::string_view path) { return std::string(path.substr(0, DirectoryLength(path))); }
std::wstring DirectoryPart(std::wstring_view path) { return std::wstring(path.substr(0, DirectoryLength(path))); }

std::string FileNamePart(std::string_view path) { return std::string(path.substr(DirectoryLength(path))); }
std::wstring FileNamePart(std::wstring_view path) { return std::wstring(path.substr(DirectoryLength(path))); }

std::string ChangeExtension(std::string_view path, std::string_view extension) {
  return ChangeExtensionOf(path, extension);
}
std::wstring ChangeExtension(std::wstring_view path, std::wstring_view extension) {
  return ChangeExtensionOf(path, extension);
}

}  // namespace text
