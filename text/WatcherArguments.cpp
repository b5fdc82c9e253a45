#include "WatcherArguments.h"

#include <charconv>

namespace text {

namespace {

constexpr std::string_view kSwitch = "/watch ";

// Decimal digits, without the C library's formatting (which would add to the executable's size).
std::string Decimal(std::uintptr_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

// A decimal value at the start of text, taken off it; digits only (no sign, no blank).
std::optional<std::uintptr_t> TakeDecimal(std::string_view& text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::uintptr_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

}  // namespace

std::string WatcherArguments(const WatcherHandles& handles) {
  return std::string(kSwitch) + Decimal(handles.lock) + " " + Decimal(handles.fromLock);
}

std::optional<WatcherHandles> ParseWatcherArguments(std::string_view arguments) {
  if (!arguments.starts_with(kSwitch)) return std::nullopt;
  arguments.remove_prefix(kSwitch.size());
  const std::optional<std::uintptr_t> lock = TakeDecimal(arguments);
  if (!lock || !arguments.starts_with(' ')) return std::nullopt;
  arguments.remove_prefix(1);
  const std::optional<std::uintptr_t> fromLock = TakeDecimal(arguments);
  if (!fromLock || !arguments.empty()) return std::nullopt;
  return WatcherHandles{*lock, *fromLock};
}

}  // namespace text
