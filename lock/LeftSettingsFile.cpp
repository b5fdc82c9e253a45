#include "LeftSettingsFile.h"

#include <windows.h>

#include "LockSettings.h"
#include "text/LeftReplacement.h"
#include "toolkit/BusyFile.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"
#include "toolkit/IniFile.h"
#include "toolkit/LongPath.h"

void TakeLeftSettingsFile(const toolkit::TIniFile& settings) {
  const std::wstring path = settings.Path();
  // Anything in the settings file's place, or a place that cannot be looked at, keeps it.
  if (GetFileAttributesW(toolkit::LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES ||
      GetLastError() != ERROR_FILE_NOT_FOUND) {
    return;
  }
  const std::wstring left = path + L".new";
  if (!text::HoldsWholeVerifier(toolkit::TIniFile(left).ReadString(kSettingSection, kPasswordKey, ""))) return;
  // Never over a settings file that came meanwhile.
  const bool moved = toolkit::RetriedWhileBusy([&] {
    return MoveFileExW(toolkit::LongPath(left).c_str(), toolkit::LongPath(path).c_str(), MOVEFILE_WRITE_THROUGH);
  });
  if (!moved) throw toolkit::Exception(path + toolkit::WideFromCp932(" に書き込めません"));
}
