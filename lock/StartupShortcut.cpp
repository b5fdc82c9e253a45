#include "StartupShortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "toolkit/Exception.h"
#include "toolkit/ExecutablePath.h"
#include "toolkit/PathParts.h"
#include "toolkit/Raii.h"
#include "toolkit/SystemErrorText.h"

namespace {

constexpr char kExplorerKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr char kShellFoldersKey[] = "Shell Folders";
constexpr char kStartupValue[] = "Startup";
constexpr char kShortcutName[] = "\\mildan.lnk";

toolkit::Exception CreationError(HRESULT code) {
  if (auto text = toolkit::SystemMessage(static_cast<unsigned long>(code))) return toolkit::Exception(*text);
  return toolkit::Exception("OLE エラー " + toolkit::EightHexDigits(static_cast<unsigned long>(code)));
}

toolkit::Exception StartupReadError() { return toolkit::Exception(std::string("'") + kStartupValue + "' の取得に失敗しました"); }

// The key, or none when it can't be opened: the out-parameter is not trusted after a failure.
toolkit::RegKey CreateKey(HKEY parent, const char* name) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return {};
  }
  return toolkit::RegKey(key);
}

toolkit::RegKey OpenKey(HKEY parent, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return {};
  return toolkit::RegKey(key);
}

std::string ExpandEnvironment(const std::string& text) {
  std::string expanded(text.size() + 1, '\0');
  for (;;) {
    const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
    if (needed == 0) throw StartupReadError();
    if (needed <= expanded.size()) break;
    expanded.assign(needed, '\0');
  }
  // The ANSI count may overstate the length of double-byte text: the NUL is what ends it.
  expanded.resize(expanded.find('\0'));
  return expanded;
}

// The "Startup" value of "Shell Folders" under the Explorer key (or under the user's root when
// that key could not be opened), up to its first NUL.
std::string StartupFolder(HKEY explorer) {
  const toolkit::RegKey shellFolders = OpenKey(explorer ? explorer : HKEY_CURRENT_USER, kShellFoldersKey);
  if (!shellFolders) return {};
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(shellFolders.Get(), kStartupValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size == 0) {
    return {};
  }
  std::string data(size, '\0');
  if (RegQueryValueExA(shellFolders.Get(), kStartupValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS) {
    throw StartupReadError();
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) {
    throw toolkit::Exception(std::string("'") + kStartupValue + "' のデータ型が不正です");
  }
  data.resize(size);
  data.resize(std::min(data.find('\0'), data.size()));
  return type == REG_EXPAND_SZ ? ExpandEnvironment(data) : data;
}

std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

void CreateStartupShortcut() {
  // Declared in reverse order of release: IPersistFile, then IShellLinkA, then the object itself.
  toolkit::ComPtr<IUnknown> object;
  const HRESULT created = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                           IID_IUnknown, object.ReceiveVoid());
  if (FAILED(created)) throw CreationError(created);
  toolkit::ComPtr<IShellLinkA> link;
  toolkit::ComPtr<IPersistFile> file;
  if (object->QueryInterface(IID_IShellLinkA, link.ReceiveVoid()) != S_OK ||
      object->QueryInterface(IID_IPersistFile, file.ReceiveVoid()) != S_OK) {
    throw toolkit::Exception("Interface はサポートされていません");
  }

  // A target or directory the link refuses still leaves a shortcut worth saving.
  const std::string executable = toolkit::ExecutablePath();
  link->SetPath(executable.c_str());
  link->SetWorkingDirectory(toolkit::DirectoryPart(executable).c_str());

  const toolkit::RegKey explorer = CreateKey(HKEY_CURRENT_USER, kExplorerKey);
  const std::string folder = StartupFolder(explorer.Get());
  // Without a folder the name would point at the root of the current drive.
  if (folder.empty()) throw StartupReadError();
  const std::string shortcut = folder + kShortcutName;

  // Save gives S_FALSE, not a failure code, when it wrote nothing.
  if (file->Save(Wide(shortcut).c_str(), FALSE) != S_OK) throw toolkit::Exception(shortcut + " に書き込めません");
}
