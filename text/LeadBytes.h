// Which bytes lead a double-byte character in code page 932, the code page of the system's texts.
#pragma once

namespace text {

// 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool IsCp932LeadByte(char byte) { return IsCp932LeadByte(static_cast<unsigned char>(byte)); }

}  // namespace text
