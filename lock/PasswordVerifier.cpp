#include "PasswordVerifier.h"

#include "toolkit/Exception.h"

std::string MakePasswordVerifier(const std::string& password) { return MakePasswordVerifier(password, 600000, ""); }

std::string MakePasswordVerifier(const std::string&, unsigned, const std::string&) {
  throw toolkit::Exception("not built yet");
}

bool PasswordMatches(const std::string& entry, const std::string& stored) { return entry == stored; }
