/*
 * Refuses empty values first, since PasswordMatches finds two empty strings equal.
 */
#include "MasterCode.h"

#include "PasswordVerifier.h"

bool MasterCodeMatches(const std::string& entry, const std::string& masterCode) {
  return !entry.empty() && !masterCode.empty() && PasswordMatches(entry, masterCode);
}
