#include "text/StartupValue.h"

#include <climits>

namespace text {

StartupValueText StartupValueFromData(unsigned long type, std::string_view data) {
  if (data.empty()) return {};
  if (type != kStartupRegSz && type != kStartupRegExpandSz) return {StartupValueText::kWrongType, {}, false};
  std::wstring text;
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto unit = static_cast<wchar_t>(static_cast<unsigned char>(data[i]) | static_cast<unsigned char>(data[i + 1]) << 8);
    if (unit == L'\0') break;
    text += unit;
  }
  return {StartupValueText::kNone, std::move(text), type == kStartupRegExpandSz};
}

std::optional<std::wstring> ExpandWhole(const std::wstring& text, const WideExpansion& expand) {
  // The environment may grow between two calls: a few tries, then it counts as a failure.
  constexpr int kTries = 4;
  std::wstring buffer(text.size() + 1, L'\0');
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (buffer.size() > ULONG_MAX) return std::nullopt;
    const unsigned long needed = expand(text.c_str(), buffer.data(), static_cast<unsigned long>(buffer.size()));
    if (needed == 0) return std::nullopt;
    if (needed > buffer.size()) {
      buffer.assign(needed, L'\0');
      continue;
    }
    // The count takes in the NUL, which must end the text there and nowhere before.
    const size_t length = needed - 1;
    if (buffer[length] != L'\0' || buffer.find(L'\0') != length) return std::nullopt;
    buffer.resize(length);
    return buffer;
  }
  return std::nullopt;
}

}  // namespace text
