// The "Startup" value: its data made into text by type, size and NUL; its expansion whole or an
// error, never cut, against an expansion that counts the way the system's wide function does.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "text/StartupValue.h"

namespace {

// The input's first bytes choose how the fake expansion behaves; the rest is the value's data.
struct Behaviour {
  unsigned long type;
  bool partial;          // fills what fits before reporting the count
  unsigned failAt;       // the call that fails (0: none)
  unsigned growth;       // characters the environment gains at each call
  std::vector<size_t> lengths;  // of %A% .. %H%
};

// Expands %A% to %H%: each to its length of 表 (as UTF-16); other text stays.
std::wstring Expansion(const std::wstring& text, const Behaviour& behaviour, unsigned call) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'%' && i + 2 < text.size() && text[i + 1] >= L'A' && text[i + 1] <= L'H' && text[i + 2] == L'%') {
      out.append(behaviour.lengths[text[i + 1] - L'A'] + behaviour.growth * call, L'\x8868');
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  Behaviour behaviour{data[0] % 5ul, (data[1] & 1) != 0, (data[1] >> 1) % 4u, data[2] % 3u, {}};
  for (int k = 0; k < 8; ++k) behaviour.lengths.push_back(k < 3 ? data[3 + k] % 64u : k * 8u);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 6), size - 6);

  const text::StartupValueText value = text::StartupValueFromData(behaviour.type, bytes);
  if (bytes.empty()) {
    FUZZ_REQUIRE(value.fault == text::StartupValueText::kNone && value.text.empty() && !value.expand);
  } else if (behaviour.type != text::kStartupRegSz && behaviour.type != text::kStartupRegExpandSz) {
    FUZZ_REQUIRE(value.fault == text::StartupValueText::kWrongType);
  } else {
    FUZZ_REQUIRE(value.fault == text::StartupValueText::kNone);
    // Two bytes a unit, low byte first, up to the first NUL unit.
    std::wstring units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const wchar_t unit = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
      if (unit == 0) break;
      units += unit;
    }
    FUZZ_REQUIRE(value.text == units);
    FUZZ_REQUIRE(value.expand == (behaviour.type == text::kStartupRegExpandSz));
  }

  const std::wstring& text = value.text;
  unsigned calls = 0;
  bool failed = false;
  std::wstring last;
  const auto expanded = text::ExpandWhole(text, [&](const wchar_t* source, wchar_t* buffer, unsigned long capacity) {
    FUZZ_REQUIRE(std::wstring(source) == text);
    ++calls;
    if (calls == behaviour.failAt) {
      failed = true;
      return 0ul;
    }
    last = Expansion(text, behaviour, calls);
    const unsigned long needed = static_cast<unsigned long>(last.size() + 1);
    if (needed <= capacity) {
      last.copy(buffer, last.size());
      buffer[last.size()] = L'\0';
    } else if (behaviour.partial && capacity > 0) {
      last.copy(buffer, capacity - 1);
      buffer[capacity - 1] = L'\0';
    }
    return needed;
  });
  if (expanded) {
    FUZZ_REQUIRE(*expanded == last);
  } else {
    // Only a failure or an environment that keeps growing gives no text.
    FUZZ_REQUIRE(failed || behaviour.growth > 0);
  }
  if (!failed && behaviour.growth == 0) FUZZ_REQUIRE(expanded && calls <= 2);
  return 0;
}
