#include "LockSettings.h"

#include "LeftSettingsFile.h"
#include "MasterCode.h"
#include "text/VerifierText.h"
#include "components/IniGT.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"

LockSettings ReadLockSettings(TIniGT& settings, toolkit::BusyFileRead busy) {
  LockSettings read;
  try {
    TakeLeftSettingsFile(settings.IniFile());
    const TIniGT::Settings stored = settings.ReadSettings(busy);
    read.password = stored.ReadSetting(kSettingSection, kPasswordKey, DefaultMasterCode);
    read.masterCode = stored.ReadSetting(kSettingSection, kMasterCodeKey, DefaultMasterCode);
    read.displays = stored.ReadSetting(kSettingSection, kDisplaysKey, "Primary");
  } catch (const toolkit::Exception& error) {
    // Nobody may choose a password here: the built-in master code is the way out.
    return {kNoPassword, DefaultMasterCode, "All", false, error.Message(), true};
  }
  read.firstRun = read.password == DefaultMasterCode;

  std::string damaged;
  const auto note = [&damaged](const std::string& key, const std::string& value) {
    if (text::IsDamagedVerifier(value)) damaged += (damaged.empty() ? "'" : " と '") + key + "'";
  };
  note(kPasswordKey, read.password);
  note(kMasterCodeKey, read.masterCode);
  if (damaged.empty()) return read;
  std::string problem = " の " + damaged + " が壊れています";
  // A user is never left without a way in: with the password damaged and the master code off or
  // damaged too, the built-in one unlocks for this run.
  if (text::IsDamagedVerifier(read.password) &&
      (read.masterCode.empty() || text::IsDamagedVerifier(read.masterCode))) {
    read.masterCode = DefaultMasterCode;
    problem += "。ほかに使えるものがないため、今回は既定のマスター コードが使えます";
  }
  read.problem = settings.IniFile().FileName() + toolkit::WideFromCp932(problem);
  return read;
}
