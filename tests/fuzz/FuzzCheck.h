// A property that must hold for every input: a failure aborts, so libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "text/LeadBytes.h"

#define FUZZ_REQUIRE(condition)                                                          \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (false)

namespace fuzz {

// Whether position is where a code page 932 character of text starts (or text's end).
inline bool IsCharacterBoundary(std::string_view text, size_t position) {
  size_t i = 0;
  while (i < position) i += text::IsCp932LeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
  return i == position;
}

// Whether text ends in a lead byte that has no second byte.
inline bool EndsInLoneLeadByte(std::string_view text) {
  return !text.empty() && IsCharacterBoundary(text, text.size() - 1) && text::IsCp932LeadByte(text.back());
}

}  // namespace fuzz
