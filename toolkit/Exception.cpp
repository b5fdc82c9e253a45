/*
 * Holds an error's text in two forms made at construction, UTF-16 for showing and code page 932
 * for what(), so that reading either later converts nothing. The conversions here return an empty
 * string where they fail.
 */
#include "Exception.h"

#include <windows.h>

#include <climits>

#include "Cp932.h"

namespace toolkit {
namespace {

// Without throwing: the conversions of Cp932.h raise this very class.
std::wstring WideOf(const std::string& text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(kCodePage932, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(kCodePage932, 0, text.data(), length, wide.data(), needed);
  return wide;
}

std::string NarrowOf(const std::wstring& text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(kCodePage932, 0, text.data(), length, nullptr, 0, "?", nullptr);
  if (needed <= 0) return {};
  std::string narrow(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(kCodePage932, 0, text.data(), length, narrow.data(), needed, "?", nullptr);
  return narrow;
}

}  // namespace

Exception::Exception(const std::string& message) : message_(WideOf(message)), narrow_(message) {}

// message_ is declared before narrow_ and so is initialised first; NarrowOf has to read the
// member, as the parameter has been moved from.
Exception::Exception(std::wstring message) : message_(std::move(message)), narrow_(NarrowOf(message_)) {}

std::wstring ErrorText(const std::exception& error) {
  // Our own what() may hold "?" for lost characters, so the UTF-16 text is taken instead.
  if (const auto* ours = dynamic_cast<const Exception*>(&error)) return ours->Message();
  return WideOf(error.what());
}

}  // namespace toolkit
