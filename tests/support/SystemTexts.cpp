/*
 * Asks Windows for an error code's message and strips its ending, one character per round, until
 * none of the final characters is a blank, line break or full stop.
 */
#include "SystemTexts.h"

#include <windows.h>

#include "toolkit/Raii.h"

namespace testing_support {

std::optional<std::string> SystemTextTrimmed(unsigned long code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  const toolkit::LocalMemory owner(buffer);
  if (length == 0) return std::nullopt;
  std::string text(buffer, length);
  const std::string fullStop = "。";
  for (;;) {
    if (!text.empty() && std::string(" \t\r\n.").find(text.back()) != std::string::npos) {
      text.pop_back();
    } else if (text.size() >= 2 && text.ends_with(fullStop)) {
      // The Japanese full stop takes two bytes in code page 932.
      text.resize(text.size() - 2);
    } else {
      return text;
    }
  }
}

}  // namespace testing_support
