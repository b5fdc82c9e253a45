// Salted one-way verifiers of passwords, so that the settings file never holds one in the clear.
#pragma once

#include <optional>
#include <string>

// A verifier of the password's bytes: "$pbkdf2-sha256$ROUNDS$SALT$CHECKSUM" (PBKDF2-HMAC-SHA256,
// a fresh 16-byte salt, adapted base64), printable ASCII.
std::string MakePasswordVerifier(const std::string& password);

// As above with a given cost and salt (raw bytes).
std::string MakePasswordVerifier(const std::string& password, unsigned rounds, const std::string& salt);

// True when stored is a verifier that the entry verifies against, or, when stored is not a
// verifier (clear text of an earlier version), when the entry equals it byte for byte.
bool PasswordMatches(const std::string& entry, const std::string& stored);

// Cost and salt that a verifier may carry; anything outside is not a verifier but clear text.
inline constexpr unsigned kVerifierDefaultRounds = 600000;
inline constexpr unsigned kVerifierMaxRounds = 10000000;
inline constexpr size_t kVerifierMaxSaltBytes = 1024;

// The fields of a text that is a verifier in its one canonical spelling.
struct PasswordVerifierFields {
  unsigned rounds;
  std::string salt;      // raw bytes, 1 to kVerifierMaxSaltBytes
  std::string checksum;  // raw bytes, 32
};
std::optional<PasswordVerifierFields> ParsePasswordVerifier(const std::string& text);
