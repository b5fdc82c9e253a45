// Salted one-way verifiers of passwords, so that the settings file never holds one in the clear.
#pragma once

#include <string>

#include "text/VerifierText.h"

// A verifier of the password's bytes: "$pbkdf2-sha256$ROUNDS$SALT$CHECKSUM" (PBKDF2-HMAC-SHA256,
// a fresh 16-byte salt, adapted base64), printable ASCII.
std::string MakePasswordVerifier(const std::string& password);

// As above with a given cost and salt (raw bytes).
std::string MakePasswordVerifier(const std::string& password, unsigned rounds, const std::string& salt);

// True when stored is a verifier that the entry verifies against, or, when stored is clear text
// of an earlier version (it does not hold "$pbkdf2-sha256$" anywhere), when the entry equals it
// byte for byte. A damaged verifier matches no entry.
bool PasswordMatches(const std::string& entry, const std::string& stored);
