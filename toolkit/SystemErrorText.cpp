#include "SystemErrorText.h"

#include <windows.h>

#include "Raii.h"

namespace toolkit {

std::optional<std::string> SystemMessage(unsigned long code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  LocalMemory owner(buffer);
  if (length == 0 || buffer == nullptr) return std::nullopt;
  std::string text(buffer, length);
  // Trailing blanks, line breaks and full stops (ASCII, and the ideographic "。").
  for (;;) {
    if (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' ||
                          text.back() == '\t' || text.back() == '.')) {
      text.pop_back();
    } else if (text.size() >= 2 && text.compare(text.size() - 2, 2, "。") == 0) {
      text.resize(text.size() - 2);
    } else {
      break;
    }
  }
  return text;
}

std::string SystemErrorText(unsigned long code) {
  if (auto text = SystemMessage(code)) return *text;
  return "エラー " + EightHexDigits(code);
}

// Not snprintf: MinGW's printf family links some 25 KB of floating-point formatting.
std::string EightHexDigits(unsigned long code) {
  std::string digits(8, '0');
  for (int i = 7; i >= 0; --i, code >>= 4) digits[static_cast<size_t>(i)] = "0123456789abcdef"[code & 0xF];
  return digits;
}

}  // namespace toolkit
