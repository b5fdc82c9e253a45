/*
 * Reads the three lock settings in one go and turns a failed read or a damaged verifier into a
 * problem text for the caller to show.
 */
#include "LockSettings.h"

#include "LeftSettingsFile.h"
#include "MasterCode.h"
#include "text/VerifierText.h"
#include "components/IniGT.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"

LockSettings ReadLockSettings(TIniGT& settings) {
  LockSettings read;
  try {
    TakeLeftSettingsFile(settings.IniFile());
    read.password = settings.ReadSetting(kSettingSection, kPasswordKey, DefaultMasterCode);
    read.masterCode = settings.ReadSetting(kSettingSection, kMasterCodeKey, DefaultMasterCode);
    read.displays = settings.ReadSetting(kSettingSection, kDisplaysKey, "Primary");
  } catch (const toolkit::Exception& error) {
    // Nobody may choose a password here: the built-in master code is the way out.
    return {kNoPassword, DefaultMasterCode, "All", false, error.Message(), true};
  }
  // A missing Password reads as the default, which is how a first run shows; the same code stored
  // in clear text counts as one too.
  read.firstRun = read.password == DefaultMasterCode;

  std::string damaged;
  // With both damaged, the list becomes 'Password' と 'MasterCode'.
  const auto note = [&damaged](const std::string& key, const std::string& value) {
    if (text::IsDamagedVerifier(value)) damaged += (damaged.empty() ? "'" : " と '") + key + "'";
  };
  note(kPasswordKey, read.password);
  note(kMasterCodeKey, read.masterCode);
  if (!damaged.empty()) {
    read.problem = settings.IniFile().FileName() + toolkit::WideFromCp932(" の " + damaged + " が壊れています");
  }
  return read;
}
