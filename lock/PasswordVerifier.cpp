#include "PasswordVerifier.h"

#include <windows.h>
#include <bcrypt.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include "toolkit/Exception.h"
#include "toolkit/Raii.h"
#include "toolkit/SystemErrorText.h"

namespace {

constexpr std::string_view kPrefix = "$pbkdf2-sha256$";
constexpr size_t kSaltBytes = 16;
constexpr size_t kChecksumBytes = 32;
// Standard base64 with "." for "+": the alphabet of modular-crypt password hashes.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789./";

// Bytes derived from a password, wiped when they go out of scope.
struct DerivedChecksum {
  std::array<unsigned char, kChecksumBytes> bytes{};
  DerivedChecksum() = default;
  DerivedChecksum(const DerivedChecksum&) = delete;
  DerivedChecksum& operator=(const DerivedChecksum&) = delete;
  ~DerivedChecksum() { SecureZeroMemory(bytes.data(), bytes.size()); }
};

// CNG reports NTSTATUS codes, while the system's message texts are keyed by Win32 error codes.
std::string CngErrorText(NTSTATUS status) {
  using ToDosError = ULONG(WINAPI*)(NTSTATUS);
  // ntdll is mapped into every process: nothing is loaded, nothing to release.
  if (HMODULE ntdll = GetModuleHandleA("ntdll.dll")) {
    const auto convert = reinterpret_cast<ToDosError>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "RtlNtStatusToDosError")));
    if (convert) {
      const ULONG code = convert(status);
      if (code != ERROR_MR_MID_NOT_FOUND) return toolkit::SystemErrorText(code);
    }
  }
  return toolkit::SystemErrorText(static_cast<unsigned long>(status));
}

void Check(NTSTATUS status) {
  if (!BCRYPT_SUCCESS(status)) throw toolkit::Exception(CngErrorText(status));
}

PUCHAR Bytes(const std::string& text) { return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data())); }

void Derive(const std::string& password, unsigned rounds, const std::string& salt, DerivedChecksum& out) {
  if (password.size() > ULONG_MAX) throw toolkit::Exception("パスワードが長すぎます");
  toolkit::AlgorithmHandle algorithm;
  Check(BCryptOpenAlgorithmProvider(algorithm.Receive(), BCRYPT_SHA256_ALGORITHM, nullptr,
                                    BCRYPT_ALG_HANDLE_HMAC_FLAG));
  // data() is never null, not even for an empty password.
  Check(BCryptDeriveKeyPBKDF2(algorithm.Get(), Bytes(password), static_cast<ULONG>(password.size()),
                              Bytes(salt), static_cast<ULONG>(salt.size()), rounds, out.bytes.data(),
                              static_cast<ULONG>(out.bytes.size()), 0));
}

std::string EncodeAdaptedBase64(const unsigned char* bytes, size_t size) {
  std::string text;
  text.reserve((size * 4 + 2) / 3);
  for (size_t i = 0; i < size; i += 3) {
    const size_t count = size - i < 3 ? size - i : 3;
    const uint32_t group = uint32_t{bytes[i]} << 16 | (count > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (count > 2 ? uint32_t{bytes[i + 2]} : 0);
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
      bits &= (1u << pending) - 1;
    }
  }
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

std::optional<PasswordVerifierFields> ParsePasswordVerifier(const std::string& text) {
  std::string_view rest(text);
  if (!rest.starts_with(kPrefix)) return std::nullopt;
  rest.remove_prefix(kPrefix.size());
  const size_t first = rest.find('$');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = rest.find('$', first + 1);
  if (second == std::string_view::npos || rest.find('$', second + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  auto rounds = ParseRounds(rest.substr(0, first));
  auto salt = DecodeAdaptedBase64(rest.substr(first + 1, second - first - 1));
  auto checksum = DecodeAdaptedBase64(rest.substr(second + 1));
  if (!rounds || !salt || salt->empty() || salt->size() > kVerifierMaxSaltBytes || !checksum ||
      checksum->size() != kChecksumBytes) {
    return std::nullopt;
  }
  return PasswordVerifierFields{*rounds, std::move(*salt), std::move(*checksum)};
}

std::string MakePasswordVerifier(const std::string& password) {
  std::string salt(kSaltBytes, '\0');
  Check(BCryptGenRandom(nullptr, Bytes(salt), static_cast<ULONG>(salt.size()),
                        BCRYPT_USE_SYSTEM_PREFERRED_RNG));
  return MakePasswordVerifier(password, kVerifierDefaultRounds, salt);
}

std::string MakePasswordVerifier(const std::string& password, unsigned rounds, const std::string& salt) {
  // Anything else would be read back as clear text.
  if (rounds < 1 || rounds > kVerifierMaxRounds) throw toolkit::Exception("パスワード検証子の回数が範囲外です");
  if (salt.empty() || salt.size() > kVerifierMaxSaltBytes) {
    throw toolkit::Exception("パスワード検証子のソルトの長さが範囲外です");
  }
  DerivedChecksum checksum;
  Derive(password, rounds, salt, checksum);
  return std::string(kPrefix) + std::to_string(rounds) + "$" +
         EncodeAdaptedBase64(reinterpret_cast<const unsigned char*>(salt.data()), salt.size()) + "$" +
         EncodeAdaptedBase64(checksum.bytes.data(), checksum.bytes.size());
}

bool PasswordMatches(const std::string& entry, const std::string& stored) {
  const auto verifier = ParsePasswordVerifier(stored);
  if (!verifier) return entry == stored;
  DerivedChecksum derived;
  Derive(entry, verifier->rounds, verifier->salt, derived);
  // Constant time: how long the comparison takes says nothing about where the checksums differ.
  volatile unsigned char difference = 0;
  for (size_t i = 0; i < kChecksumBytes; ++i) {
    difference = difference | (derived.bytes[i] ^ static_cast<unsigned char>(verifier->checksum[i]));
  }
  return difference == 0;
}
