#include "text/Utf8Text.h"

namespace text {

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The second byte's range after a lead byte: it rules out overlong forms (E0, F0), surrogates
// (ED) and what lies above U+10FFFF (F4); the bytes after it are 80-BF.
struct Lead {
  int length;
  unsigned char secondLow, secondHigh;
};

Lead LeadOf(unsigned char byte) {
  if (byte < 0x80) return {1, 0, 0};
  if (InRange(byte, 0xC2, 0xDF)) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (InRange(byte, 0xE1, 0xEF)) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (InRange(byte, 0xF1, 0xF3)) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const Lead lead = LeadOf(static_cast<unsigned char>(bytes[i]));
    const size_t length = static_cast<size_t>(lead.length);
    if (length == 0 || bytes.size() - i < length) return false;
    if (length > 1 && !InRange(static_cast<unsigned char>(bytes[i + 1]), lead.secondLow, lead.secondHigh)) return false;
    for (size_t k = 2; k < length; ++k) {
      if (!InRange(static_cast<unsigned char>(bytes[i + k]), 0x80, 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

bool IsUtf8Text(std::string_view bytes) {
  bool multiByte = false;
  for (const char c : bytes) multiByte = multiByte || static_cast<unsigned char>(c) >= 0x80;
  return multiByte && IsWellFormedUtf8(bytes);
}

}  // namespace text
