/*
 * Both directions call the system twice: without a buffer for the length, then to fill a string of
 * that length. A failed conversion to UTF-16 raises, while text that code page 932 cannot hold
 * exactly gives nullopt, so that a caller can tell it from empty text.
 */
#include "Cp932.h"

#include <windows.h>

#include <climits>

#include "Exception.h"
#include "SystemErrorText.h"

namespace toolkit {

std::wstring WideFromCp932(std::string_view text) {
  // The system takes a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  if (text.size() > INT_MAX) throw Exception("text too long");
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(kCodePage932, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) throw Exception(SystemErrorText(GetLastError()));
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(kCodePage932, 0, text.data(), length, wide.data(), needed);
  return wide;
}

std::optional<std::string> Cp932FromWide(std::wstring_view text) {
  if (text.empty()) return std::string{};
  if (text.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  // Without the flag a similar character could stand in and usedDefault would stay false.
  const int needed = WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, text.data(), length,
                                         nullptr, 0, nullptr, &usedDefault);
  if (needed <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), needed,
                      nullptr, &usedDefault);
  // A round trip guards against any mapping that is not one to one.
  if (usedDefault || WideFromCp932(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace toolkit
