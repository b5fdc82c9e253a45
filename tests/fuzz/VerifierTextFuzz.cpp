// Verifier texts: parsed only in their one spelling, within the bounds; spelt back the same; and
// the checksum comparison against a plain one.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "text/VerifierText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto fields = text::ParsePasswordVerifier(text)) {
    FUZZ_REQUIRE(fields->rounds >= 1 && fields->rounds <= text::kVerifierMaxRounds);
    FUZZ_REQUIRE(!fields->salt.empty() && fields->salt.size() <= text::kVerifierMaxSaltBytes);
    FUZZ_REQUIRE(fields->checksum.size() == text::kVerifierChecksumBytes);
    FUZZ_REQUIRE(text::FormatPasswordVerifier(*fields) == text);
    FUZZ_REQUIRE(!text::IsDamagedVerifier(text));
  } else {
    FUZZ_REQUIRE(text::IsDamagedVerifier(text) == (text.find(text::kVerifierPrefix) != std::string_view::npos));
  }

  // Fields taken from the input, within the bounds: spelt, then parsed back to the same fields.
  if (size >= 4) {
    const unsigned rounds = 1 + (uint32_t{data[0]} << 16 | uint32_t{data[1]} << 8 | data[2]) % text::kVerifierMaxRounds;
    const size_t saltSize = 1 + (size - 3) % text::kVerifierMaxSaltBytes;
    std::string salt(saltSize, '\0');
    std::string checksum(text::kVerifierChecksumBytes, '\0');
    for (size_t i = 0; i < saltSize; ++i) salt[i] = static_cast<char>(data[3 + i % (size - 3)]);
    for (size_t i = 0; i < checksum.size(); ++i) checksum[i] = static_cast<char>(data[size - 1 - i % (size - 3)]);
    const std::string spelt = text::FormatPasswordVerifier({rounds, salt, checksum});
    const auto parsed = text::ParsePasswordVerifier(spelt);
    FUZZ_REQUIRE(parsed && parsed->rounds == rounds && parsed->salt == salt && parsed->checksum == checksum);
  }

  // The two halves of the input compared: equal exactly when every byte is.
  const size_t half = size / 2;
  FUZZ_REQUIRE(text::ChecksumsEqual(data, data + half, half) == (std::memcmp(data, data + half, half) == 0));
  return 0;
}
