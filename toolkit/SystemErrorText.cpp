#include "SystemErrorText.h"

#include <windows.h>

#include <cstdio>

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
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "エラー %.8lx", code);
  return fallback;
}

}  // namespace toolkit
