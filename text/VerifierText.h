// The text of a password verifier, "$pbkdf2-sha256$ROUNDS$SALT$CHECKSUM" (adapted base64), and the
// comparison of checksums: plain byte handling, no derivation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

inline constexpr std::string_view kVerifierPrefix = "$pbkdf2-sha256$";

// Cost and salt that a verifier may carry; a text with the prefix outside them is damaged.
inline constexpr unsigned kVerifierDefaultRounds = 600000;
inline constexpr unsigned kVerifierMaxRounds = 10000000;
inline constexpr size_t kVerifierMaxSaltBytes = 1024;
inline constexpr size_t kVerifierChecksumBytes = 32;

// The fields of a text that is a verifier in its one canonical spelling.
struct PasswordVerifierFields {
  unsigned rounds;
  std::string salt;      // raw bytes, 1 to kVerifierMaxSaltBytes
  std::string checksum;  // raw bytes, kVerifierChecksumBytes
};

std::optional<PasswordVerifierFields> ParsePasswordVerifier(std::string_view text);

// The canonical spelling of the fields (which must lie within the bounds above).
std::string FormatPasswordVerifier(const PasswordVerifierFields& fields);

// Whether a stored value is meant as a verifier, never as clear text: it holds the prefix anywhere
// (a stray character before it, a copy with more around it).
bool HoldsVerifierPrefix(std::string_view stored);

// A stored value meant as a verifier that is not one: it matches no entry.
bool IsDamagedVerifier(std::string_view stored);

// Whether the two byte ranges of the given length are equal, in a time that does not depend on
// where they differ.
bool ChecksumsEqual(const unsigned char* a, const unsigned char* b, size_t length);

}  // namespace text
