// The system's message texts trimmed: whole characters off the end, never half of one.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "text/MessageTrim.h"

namespace {

bool Trimmable(std::string_view character) {
  if (character.size() == 2) return character == "\x81\x42";  // 。
  const char c = character[0];
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '.' || text::IsCp932LeadByte(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string trimmed = text::TrimMessageEnd(text);

  FUZZ_REQUIRE(text.starts_with(trimmed));
  FUZZ_REQUIRE(fuzz::IsCharacterBoundary(text, trimmed.size()));
  FUZZ_REQUIRE(!fuzz::EndsInLoneLeadByte(trimmed));
  FUZZ_REQUIRE(text::TrimMessageEnd(trimmed) == trimmed);
  // What came off is trimmable characters only.
  for (size_t i = trimmed.size(); i < size;) {
    const size_t length = text::IsCp932LeadByte(text[i]) && i + 1 < size ? 2 : 1;
    FUZZ_REQUIRE(Trimmable(text.substr(i, length)));
    i += length;
  }
  return 0;
}
