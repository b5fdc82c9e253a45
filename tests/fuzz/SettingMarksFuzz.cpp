// Stored values: the marks come off exactly as they went on, one layer at a time.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "text/SettingMarks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view value(reinterpret_cast<const char*>(data), size);
  const std::string wrapped = text::WrapSetting(value);
  FUZZ_REQUIRE(wrapped.size() == size + 2);
  FUZZ_REQUIRE(text::UnwrapSetting(wrapped) == value);
  FUZZ_REQUIRE(text::UnwrapSetting(text::WrapSetting(wrapped)) == wrapped);

  // Read as it stands: one layer off when there is one, else unchanged.
  const std::string unwrapped = text::UnwrapSetting(value);
  const bool framed = size >= 2 && ((value.front() == '"' && value.back() == '"') ||
                                    (value.front() == '\xA2' && value.back() == '\xA3'));
  FUZZ_REQUIRE(unwrapped == (framed ? value.substr(1, size - 2) : value));
  return 0;
}
