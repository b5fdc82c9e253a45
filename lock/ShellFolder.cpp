#include "ShellFolder.h"

#include <windows.h>

#include <algorithm>

#include "text/StartupValue.h"
#include "toolkit/Exception.h"
#include "toolkit/Raii.h"

namespace {

constexpr wchar_t kExplorerKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr wchar_t kShellFoldersKey[] = L"Shell Folders";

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

std::wstring ExpandEnvironment(const std::wstring& text, const ShellFolderValue& value) {
  const auto expanded = text::ExpandWhole(text, [](const wchar_t* source, wchar_t* buffer, unsigned long size) {
    return static_cast<unsigned long>(ExpandEnvironmentStringsW(source, buffer, static_cast<DWORD>(size)));
  });
  if (!expanded) throw toolkit::Exception(value.readError);
  return *expanded;
}

// The value of "Shell Folders" under the Explorer key (or under the user's root when that key
// could not be opened), up to its first NUL: in UTF-16, so that any folder name holds.
std::wstring ShellFolder(const ShellFolderValue& value) {
  const toolkit::RegKey explorer = CreateKey(HKEY_CURRENT_USER, kExplorerKey);
  const toolkit::RegKey shellFolders = OpenKey(explorer ? explorer.Get() : HKEY_CURRENT_USER, kShellFoldersKey);
  if (!shellFolders) return {};
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(shellFolders.Get(), value.name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size == 0) {
    return {};
  }
  std::string data(size, '\0');
  if (RegQueryValueExW(shellFolders.Get(), value.name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS) {
    throw toolkit::Exception(value.readError);
  }
  data.resize(std::min<size_t>(size, data.size()));
  const text::StartupValueText folder = text::StartupValueFromData(type, data);
  if (folder.fault == text::StartupValueText::kWrongType) throw toolkit::Exception(value.typeError);
  return folder.expand ? ExpandEnvironment(folder.text, value) : folder.text;
}

}  // namespace

std::wstring FileInShellFolder(const ShellFolderValue& value, const wchar_t* fileName) {
  const std::wstring folder = ShellFolder(value);
  // Without a folder the name would point at the root of the current drive.
  return folder.empty() ? folder : folder + L"\\" + fileName;
}

std::wstring FileToWriteInShellFolder(const ShellFolderValue& value, const wchar_t* fileName) {
  std::wstring file = FileInShellFolder(value, fileName);
  if (file.empty()) throw toolkit::Exception(value.readError);
  return file;
}
