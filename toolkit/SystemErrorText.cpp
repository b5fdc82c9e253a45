/*
 * Turns an error code into text, falling back from the system's message to hexadecimal digits.
 */
#include "SystemErrorText.h"

#include <windows.h>

#include "text/MessageTrim.h"
#include "Raii.h"

namespace toolkit {

std::optional<std::string> SystemMessage(unsigned long code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  // Takes the buffer that FormatMessageA allocated before the checks, so that each return frees
  // it.
  LocalMemory owner(buffer);
  if (length == 0 || buffer == nullptr) return std::nullopt;
  return text::TrimMessageEnd(std::string_view(buffer, length));
}

std::string SystemErrorText(unsigned long code) {
  if (auto text = SystemMessage(code)) return *text;
  return "エラー " + EightHexDigits(code);
}

// Not snprintf: MinGW's printf family links some 25 KB of floating-point formatting.
std::string EightHexDigits(unsigned long code) {
  std::string digits(8, '0');
  // Fills from the right, four bits a step: 0x1F puts f last, 1 before it, and leaves six zeros in
  // front.
  for (int i = 7; i >= 0; --i, code >>= 4) digits[static_cast<size_t>(i)] = "0123456789abcdef"[code & 0xF];
  return digits;
}

}  // namespace toolkit
