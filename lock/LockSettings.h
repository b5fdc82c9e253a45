// Where the lock's settings live in mildan.ini.
#pragma once

#include <string>

inline const std::string kSettingSection = "Setting";
inline const std::string kPasswordKey = "Password";
inline const std::string kMasterCodeKey = "MasterCode";
inline const std::string kDisplaysKey = "Displays";
