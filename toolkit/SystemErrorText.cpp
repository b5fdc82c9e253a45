#include "SystemErrorText.h"

#include <windows.h>

#include <cstdio>

#include "MessageTrim.h"
#include "Raii.h"

namespace toolkit {

std::optional<std::string> SystemMessage(unsigned long code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  LocalMemory owner(buffer);
  if (length == 0 || buffer == nullptr) return std::nullopt;
  return TrimMessageEnd(std::string_view(buffer, length));
}

std::string SystemErrorText(unsigned long code) {
  if (auto text = SystemMessage(code)) return *text;
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "エラー %.8lx", code);
  return fallback;
}

}  // namespace toolkit
