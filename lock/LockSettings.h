// Where the lock's settings live in mildan.ini, and what the lock makes of them.
#pragma once

#include <string>

#include "toolkit/IniFile.h"

class TIniGT;

inline const std::string kSettingSection = "Setting";
inline const std::string kPasswordKey = "Password";
inline const std::string kMasterCodeKey = "MasterCode";
inline const std::string kDisplaysKey = "Displays";

// A stored value that matches no entry (a verifier with no fields): the password in force when
// the settings could not be read.
inline const std::string kNoPassword = "$pbkdf2-sha256$";

struct LockSettings {
  std::string password;    // the password's verifier (or clear text of an earlier version)
  std::string masterCode;  // the master code setting; a damaged one matches no entry
  std::string displays;    // the Displays setting
  bool firstRun = false;   // no password set yet: the setup chooses one
  std::wstring problem;    // what to tell the user, empty when all is well
  bool unreadable = false;  // the file or its folder could not be read, or is no text: the problem says so
};

// Reads Password, MasterCode and Displays from one read of the file, after a whole replacement that
// a cut write left alone has taken the file's place (LeftSettingsFile.h). Only a file absent from a
// folder that is there is a first run. A file that cannot be read leaves no password, the built-in
// master code, every display covered and no setup; a damaged verifier
// stays in force (it matches nothing) and is named in the problem. When no secret is left that can
// unlock (the password damaged, the master code off or damaged), the built-in master code is in
// force and the problem says so.
LockSettings ReadLockSettings(TIniGT& settings, toolkit::BusyFileRead busy = toolkit::BusyFileRead::kWait);
