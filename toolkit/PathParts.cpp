#include "PathParts.h"

#include "LeadBytes.h"

namespace toolkit {
namespace {

// Length of the directory part: a lead byte and the byte after it are one character.
size_t DirectoryLength(std::string_view path) {
  size_t length = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (IsCp932LeadByte(c) && i + 1 < path.size()) {
      ++i;
    } else if (c == '\\' || c == ':') {
      length = i + 1;
    }
  }
  return length;
}

}  // namespace

std::string DirectoryPart(std::string_view path) {
  return std::string(path.substr(0, DirectoryLength(path)));
}

std::string FileNamePart(std::string_view path) {
  return std::string(path.substr(DirectoryLength(path)));
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
  const size_t directory = DirectoryLength(path);
  const size_t dot = path.rfind('.');
  const size_t stem = (dot != std::string_view::npos && dot >= directory) ? dot : path.size();
  return std::string(path.substr(0, stem)).append(extension);
}

}  // namespace toolkit
