#include "StartupShortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <string>

#include "text/StartupValue.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"
#include "toolkit/ExecutablePath.h"
#include "text/PathParts.h"
#include "toolkit/Raii.h"
#include "toolkit/SystemErrorText.h"

namespace {

constexpr wchar_t kExplorerKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr wchar_t kShellFoldersKey[] = L"Shell Folders";
constexpr wchar_t kStartupValue[] = L"Startup";
constexpr wchar_t kShortcutName[] = L"\\mildan.lnk";

toolkit::Exception CreationError(HRESULT code) {
  if (auto text = toolkit::SystemMessage(static_cast<unsigned long>(code))) return toolkit::Exception(*text);
  return toolkit::Exception("OLE エラー " + toolkit::EightHexDigits(static_cast<unsigned long>(code)));
}

toolkit::Exception StartupReadError() { return toolkit::Exception("'Startup' の取得に失敗しました"); }

// The key, or none when it can't be opened: the out-parameter is not trusted after a failure.
toolkit::RegKey CreateKey(HKEY parent, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return {};
  }
  return toolkit::RegKey(key);
}

toolkit::RegKey OpenKey(HKEY parent, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(parent, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return {};
  return toolkit::RegKey(key);
}

std::wstring ExpandEnvironment(const std::wstring& text) {
  const auto expanded = text::ExpandWhole(text, [](const wchar_t* source, wchar_t* buffer, unsigned long size) {
    return static_cast<unsigned long>(ExpandEnvironmentStringsW(source, buffer, static_cast<DWORD>(size)));
  });
  if (!expanded) throw StartupReadError();
  return *expanded;
}

// The "Startup" value of "Shell Folders" under the Explorer key (or under the user's root when
// that key could not be opened), up to its first NUL: in UTF-16, so that any folder name holds.
std::wstring StartupFolder(HKEY explorer) {
  const toolkit::RegKey shellFolders = OpenKey(explorer ? explorer : HKEY_CURRENT_USER, kShellFoldersKey);
  if (!shellFolders) return {};
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(shellFolders.Get(), kStartupValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size == 0) {
    return {};
  }
  std::string data(size, '\0');
  if (RegQueryValueExW(shellFolders.Get(), kStartupValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS) {
    throw StartupReadError();
  }
  data.resize(std::min<size_t>(size, data.size()));
  const text::StartupValueText value = text::StartupValueFromData(type, data);
  if (value.fault == text::StartupValueText::kWrongType) throw toolkit::Exception("'Startup' のデータ型が不正です");
  return value.expand ? ExpandEnvironment(value.text) : value.text;
}

// The shortcut's path in the Startup folder; nothing when the Startup value names no folder.
std::optional<std::wstring> ShortcutPath() {
  const toolkit::RegKey explorer = CreateKey(HKEY_CURRENT_USER, kExplorerKey);
  const std::wstring folder = StartupFolder(explorer.Get());
  // Without a folder the name would point at the root of the current drive.
  if (folder.empty()) return std::nullopt;
  return folder + kShortcutName;
}

}  // namespace

void CreateStartupShortcut() {
  // Declared in reverse order of release: IPersistFile, then IShellLinkW, then the object itself.
  toolkit::ComPtr<IUnknown> object;
  const HRESULT created = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                           IID_IUnknown, object.ReceiveVoid());
  if (FAILED(created)) throw CreationError(created);
  toolkit::ComPtr<IShellLinkW> link;
  toolkit::ComPtr<IPersistFile> file;
  if (object->QueryInterface(IID_IShellLinkW, link.ReceiveVoid()) != S_OK ||
      object->QueryInterface(IID_IPersistFile, file.ReceiveVoid()) != S_OK) {
    throw toolkit::Exception("Interface はサポートされていません");
  }

  // A target or directory the link refuses still leaves a shortcut worth saving.
  const std::wstring executable = toolkit::ExecutablePath();
  link->SetPath(executable.c_str());
  link->SetWorkingDirectory(text::DirectoryPart(executable).c_str());

  const std::optional<std::wstring> shortcut = ShortcutPath();
  if (!shortcut) throw StartupReadError();

  // Save gives S_FALSE, not a failure code, when it wrote nothing.
  if (file->Save(shortcut->c_str(), FALSE) != S_OK) {
    throw toolkit::Exception(*shortcut + toolkit::WideFromCp932(" に書き込めません"));
  }
}

bool StartupShortcutExists() {
  const std::optional<std::wstring> shortcut = ShortcutPath();
  return shortcut && GetFileAttributesW(shortcut->c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveStartupShortcut() {
  const std::optional<std::wstring> shortcut = ShortcutPath();
  if (!shortcut) throw StartupReadError();
  if (DeleteFileW(shortcut->c_str())) return;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
  throw toolkit::Exception(*shortcut + toolkit::WideFromCp932(" を削除できません"));
}
