/*
 * Turns bytes into hexadecimal text and back, one byte to two digits, the high half first.
 */
#include "Hex.h"

#include <stdexcept>

namespace testing_support {
namespace {

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("not a hexadecimal digit: " + std::string(1, c));
}

}  // namespace

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // Unsigned, because a negative char shifted right would index before kDigits.
  for (const unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::string FromHex(const std::string& text) {
  if (text.size() % 2 != 0) throw std::invalid_argument("odd hex length: " + text);
  std::string bytes;
  // Shifting binds tighter than |, so "4f" gives 4 << 4 | 15, which is 0x4F.
  for (size_t i = 0; i < text.size(); i += 2) bytes += static_cast<char>(Digit(text[i]) << 4 | Digit(text[i + 1]));
  return bytes;
}

}  // namespace testing_support
