#include "text/VerifierText.h"

#include <cstdint>

namespace text {

namespace {

// Standard base64 with "." for "+": the alphabet of modular-crypt password hashes.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789./";

std::string EncodeAdaptedBase64(std::string_view bytes) {
  std::string text;
  // The exact length, rounded up: 1 byte gives 2 characters, 2 give 3, and 3 give 4.
  text.reserve((bytes.size() * 4 + 2) / 3);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
    const auto byte = [&](size_t k) { return uint32_t{static_cast<unsigned char>(bytes[i + k])}; };
    // Missing bytes count as zero: the single byte 0xFF makes the group 0xFF0000, whose first two
    // sextets, 63 and 48, are written "/w".
    const uint32_t group = byte(0) << 16 | (count > 1 ? byte(1) << 8 : 0) | (count > 2 ? byte(2) : 0);
    // No padding: n bytes make n + 1 characters.
    for (size_t k = 0; k <= count; ++k) text += kAlphabet[(group >> (18 - 6 * k)) & 63];
  }
  return text;
}

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '.') return 62;
  if (c == '/') return 63;
  return -1;
}

// Only the one spelling that EncodeAdaptedBase64 gives: no padding, no stray trailing bits.
std::optional<std::string> DecodeAdaptedBase64(std::string_view text) {
  // One character left over holds 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int pending = 0;
  for (const char c : text) {
    const int sextet = SextetOf(c);
    if (sextet < 0) return std::nullopt;
    bits = bits << 6 | static_cast<uint32_t>(sextet);
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      bytes += static_cast<char>(bits >> pending & 0xFF);
      // Drops the bits already written out, so that bits holds just the pending ones and never
      // overflows.
      bits &= (1u << pending) - 1;
    }
  }
  // "/w" leaves four zero bits and is taken; "/x" would give the same byte 0xFF but leaves 0001,
  // so it is refused.
  if (bits != 0) return std::nullopt;
  return bytes;
}

// Decimal without sign or leading zeros, 1 to kVerifierMaxRounds.
std::optional<unsigned> ParseRounds(std::string_view text) {
  // Nine digits cannot overflow; more are out of range anyway.
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > kVerifierMaxRounds) return std::nullopt;
  return value;
}

}  // namespace

std::optional<PasswordVerifierFields> ParsePasswordVerifier(std::string_view text) {
  if (!text.starts_with(kVerifierPrefix)) return std::nullopt;
  text.remove_prefix(kVerifierPrefix.size());
  const size_t first = text.find('$');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = text.find('$', first + 1);
  // Exactly two "$" may follow the prefix.
  if (second == std::string_view::npos || text.find('$', second + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  auto rounds = ParseRounds(text.substr(0, first));
  auto salt = DecodeAdaptedBase64(text.substr(first + 1, second - first - 1));
  auto checksum = DecodeAdaptedBase64(text.substr(second + 1));
  // The fixed checksum length also catches a text cut within its checksum, even where the
  // remaining characters decode.
  if (!rounds || !salt || salt->empty() || salt->size() > kVerifierMaxSaltBytes || !checksum ||
      checksum->size() != kVerifierChecksumBytes) {
    return std::nullopt;
  }
  return PasswordVerifierFields{*rounds, std::move(*salt), std::move(*checksum)};
}

// Checks no ranges: only fields within the parser's limits can be read back.
std::string FormatPasswordVerifier(const PasswordVerifierFields& fields) {
  return std::string(kVerifierPrefix) + std::to_string(fields.rounds) + "$" + EncodeAdaptedBase64(fields.salt) +
         "$" + EncodeAdaptedBase64(fields.checksum);
}

bool HoldsVerifierPrefix(std::string_view stored) { return stored.find(kVerifierPrefix) != std::string_view::npos; }

bool IsDamagedVerifier(std::string_view stored) { return HoldsVerifierPrefix(stored) && !ParsePasswordVerifier(stored); }

// Both arrays must hold length bytes; a length of 0 compares equal.
bool ChecksumsEqual(const unsigned char* a, const unsigned char* b, size_t length) {
  // Every byte is looked at, whatever the bytes before it.
  volatile unsigned char difference = 0;
  for (size_t i = 0; i < length; ++i) difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace text
