// The master code: a code that unlocks whatever password is set.
#pragma once

#include <string>

// The master code when the settings name none. Read as the password's default, it also marks
// that no password has been set yet.
inline const std::string DefaultMasterCode = "736041";

// Whether the entry is the master code in force: masterCode is the "MasterCode" setting (clear
// text or a verifier); an empty setting turns the master code off, and an empty entry never matches.
bool MasterCodeMatches(const std::string& entry, const std::string& masterCode);
