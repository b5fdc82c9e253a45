#include "PasswordVerifier.h"

#include <windows.h>
#include <bcrypt.h>

#include <array>
#include <climits>

#include "toolkit/Exception.h"
#include "toolkit/Raii.h"
#include "toolkit/SystemErrorText.h"

namespace {

constexpr size_t kSaltBytes = 16;

// Bytes derived from a password, wiped when they go out of scope.
struct DerivedChecksum {
  std::array<unsigned char, text::kVerifierChecksumBytes> bytes{};
  DerivedChecksum() = default;
  // No copies, so that the wipe in the destructor leaves no second set of bytes behind.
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
      // This code means that the status has no Win32 counterpart; the raw status is then looked up
      // below.
      if (code != ERROR_MR_MID_NOT_FOUND) return toolkit::SystemErrorText(code);
    }
  }
  return toolkit::SystemErrorText(static_cast<unsigned long>(status));
}

void Check(NTSTATUS status) {
  if (!BCRYPT_SUCCESS(status)) throw toolkit::Exception(CngErrorText(status));
}

// CNG takes its inputs as non-const pointers. BCryptGenRandom does write through this one, so the
// string passed there must not be a const object.
PUCHAR Bytes(const std::string& text) { return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data())); }

void Derive(const std::string& password, unsigned rounds, const std::string& salt, DerivedChecksum& out) {
  // Checked before the cast to ULONG, which would cut a longer size short and derive from part of
  // the password.
  if (password.size() > ULONG_MAX) throw toolkit::Exception("パスワードが長すぎます");
  toolkit::AlgorithmHandle algorithm;
  // PBKDF2 needs the hash opened in HMAC mode; without the flag the derivation fails.
  Check(BCryptOpenAlgorithmProvider(algorithm.Receive(), BCRYPT_SHA256_ALGORITHM, nullptr,
                                    BCRYPT_ALG_HANDLE_HMAC_FLAG));
  // data() is never null, not even for an empty password.
  Check(BCryptDeriveKeyPBKDF2(algorithm.Get(), Bytes(password), static_cast<ULONG>(password.size()),
                              Bytes(salt), static_cast<ULONG>(salt.size()), rounds, out.bytes.data(),
                              static_cast<ULONG>(out.bytes.size()), 0));
}

}  // namespace

std::string MakePasswordVerifier(const std::string& password) {
  std::string salt(kSaltBytes, '\0');
  Check(BCryptGenRandom(nullptr, Bytes(salt), static_cast<ULONG>(salt.size()),
                        BCRYPT_USE_SYSTEM_PREFERRED_RNG));
  return MakePasswordVerifier(password, text::kVerifierDefaultRounds, salt);
}

std::string MakePasswordVerifier(const std::string& password, unsigned rounds, const std::string& salt) {
  // Anything else would be read back as a damaged verifier.
  if (rounds < 1 || rounds > text::kVerifierMaxRounds) throw toolkit::Exception("パスワード検証子の回数が範囲外です");
  if (salt.empty() || salt.size() > text::kVerifierMaxSaltBytes) {
    throw toolkit::Exception("パスワード検証子のソルトの長さが範囲外です");
  }
  DerivedChecksum checksum;
  Derive(password, rounds, salt, checksum);
  // The checksum is copied with its length, since it may contain zero bytes.
  return text::FormatPasswordVerifier(
      {rounds, salt, std::string(reinterpret_cast<const char*>(checksum.bytes.data()), checksum.bytes.size())});
}

bool PasswordMatches(const std::string& entry, const std::string& stored) {
  if (!text::HoldsVerifierPrefix(stored)) return entry == stored;
  const auto verifier = text::ParsePasswordVerifier(stored);
  if (!verifier) return false;
  DerivedChecksum derived;
  Derive(entry, verifier->rounds, verifier->salt, derived);
  return text::ChecksumsEqual(derived.bytes.data(), reinterpret_cast<const unsigned char*>(verifier->checksum.data()),
                              text::kVerifierChecksumBytes);
}
