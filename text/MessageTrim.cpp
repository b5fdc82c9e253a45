#include "text/MessageTrim.h"

#include <vector>

#include "text/LeadBytes.h"

namespace text {
namespace {

// "。" in code page 932.
constexpr std::string_view kIdeographicFullStop = "\x81\x42";

bool Trimmed(std::string_view character) {
  if (character.size() == 1) {
    const char c = character[0];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '.' || IsCp932LeadByte(c);
  }
  return character == kIdeographicFullStop;
}

}  // namespace

std::string TrimMessageEnd(std::string_view text) {
  // Where each character starts: a byte after a lead byte belongs to it, whatever its value.
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    starts.push_back(i);
    if (IsCp932LeadByte(text[i]) && i + 1 < text.size()) ++i;
  }
  size_t end = text.size();
  while (!starts.empty() && Trimmed(text.substr(starts.back(), end - starts.back()))) {
    end = starts.back();
    starts.pop_back();
  }
  return std::string(text.substr(0, end));
}

}  // namespace text
