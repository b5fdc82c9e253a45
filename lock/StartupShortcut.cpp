#include "StartupShortcut.h"

#include <windows.h>

#include "ProgramShortcut.h"
#include "ShellFolder.h"
#include "toolkit/Exception.h"
#include "toolkit/Raii.h"
#include "toolkit/SystemErrorText.h"

namespace {

constexpr ShellFolderValue kStartup{L"Startup", "'Startup' の取得に失敗しました", "'Startup' のデータ型が不正です"};
constexpr wchar_t kShortcutName[] = L"mildan.lnk";
constexpr wchar_t kApprovedKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";

// The Startup apps value of the shortcut keeps it off unless it is absent or its first byte is
// even, whatever its type. One with no byte, or longer than the page's 12 bytes, is taken as off
// too: shown as off, the box ticked and saved puts it right.
bool TurnedOffInStartupApps() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kApprovedKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  const toolkit::RegKey owner(key);
  BYTE data[16];
  DWORD size = sizeof data;
  const LSTATUS read = RegQueryValueExW(key, kShortcutName, nullptr, nullptr, data, &size);
  if (read == ERROR_FILE_NOT_FOUND) return false;
  return read != ERROR_SUCCESS || size == 0 || (data[0] & 1);
}

void TurnOnInStartupApps() {
  if (!TurnedOffInStartupApps()) return;
  HKEY key = nullptr;
  LSTATUS result = RegOpenKeyExW(HKEY_CURRENT_USER, kApprovedKey, 0, KEY_SET_VALUE, &key);
  if (result == ERROR_SUCCESS) {
    const toolkit::RegKey owner(key);
    // No value is on, as for a shortcut that the page has never seen.
    result = RegDeleteValueW(key, kShortcutName);
  }
  if (result != ERROR_SUCCESS) throw toolkit::Exception(toolkit::SystemErrorText(static_cast<unsigned long>(result)));
}

}  // namespace

StartupRegistration ReadStartupRegistration() {
  const std::wstring file = FileInShellFolder(kStartup, kShortcutName);
  if (file.empty()) return {};
  const ShortcutTarget target = ReadProgramShortcut(file);
  if (!target.found) return {};
  if (!target.thisExecutable) return {StartupRegistration::kOtherCopy, target.path};
  return {TurnedOffInStartupApps() ? StartupRegistration::kTurnedOff : StartupRegistration::kThisCopy, {}};
}

void CreateStartupShortcut() {
  SaveProgramShortcut(FileToWriteInShellFolder(kStartup, kShortcutName), 0);
  TurnOnInStartupApps();
}

void RemoveStartupShortcut() {
  const std::wstring file = FileToWriteInShellFolder(kStartup, kShortcutName);
  if (ReadProgramShortcut(file).thisExecutable) DeleteShortcutFile(file);
}
