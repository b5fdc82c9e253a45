// The user's "Shell Folders" key in the test prefix's registry, changed for one test and put back
// whole afterwards, so that no test leaves another a different Startup folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/Raii.h"

namespace testing_support {

inline constexpr wchar_t kShellFoldersPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The constructor copies the key's values and the destructor writes them back, so a guard must be
// created before the test's first change to the key.
class ShellFoldersGuard {
 public:
  ShellFoldersGuard() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFoldersPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    const toolkit::RegKey owner(key);
    // Tells a key without values from no key at all: the first is created again empty, the second
    // stays absent.
    existed_ = true;
    DWORD count = 0, longestName = 0, longestData = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName, &longestData,
                     nullptr, nullptr);
    for (DWORD i = 0; i < count; ++i) {
      Value value;
      // The longest name is reported without its NUL, but RegEnumValueW needs room for it.
      value.name.resize(longestName + 1);
      value.data.resize(longestData);
      // Both lengths are set anew for each value, because the call overwrites them with the actual
      // sizes.
      DWORD nameLength = longestName + 1;
      DWORD size = longestData;
      if (RegEnumValueW(key, i, value.name.data(), &nameLength, nullptr, &value.type, value.data.data(), &size) !=
          ERROR_SUCCESS) {
        continue;
      }
      // Cuts the buffers to what was read. With a longest name of 8, "Startup" is read into 9
      // characters and comes back with length 7.
      value.name.resize(nameLength);
      value.data.resize(size);
      values_.push_back(std::move(value));
    }
  }
  ~ShellFoldersGuard() {
    // Deleting first removes the values that the test added; writing the old ones back would only
    // overwrite those of the same name.
    RegDeleteKeyW(HKEY_CURRENT_USER, kShellFoldersPath);
    if (!existed_) return;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kShellFoldersPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      return;
    }
    const toolkit::RegKey owner(key);
    for (const Value& value : values_) {
      // Type and bytes go back exactly as read, so a string stored without its NUL is restored
      // without it.
      RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
    }
  }
  ShellFoldersGuard(const ShellFoldersGuard&) = delete;
  ShellFoldersGuard& operator=(const ShellFoldersGuard&) = delete;

 private:
  struct Value {
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data;
  };
  bool existed_ = false;
  std::vector<Value> values_;
};

// Sets "Startup" to the bytes given (code page 932 text for the string types, NULs included).
inline bool SetStartupValue(DWORD type, const std::string& data) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kShellFoldersPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const toolkit::RegKey owner(key);
  // The A form converts string types from the ANSI code page to UTF-16. The size is just that of
  // data, so a test can also store a string without its final NUL.
  return RegSetValueExA(key, "Startup", 0, type, reinterpret_cast<const BYTE*>(data.data()),
                        static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

// Sets "Startup" to a folder as REG_SZ, written in UTF-16: a name with no code page 932 form too.
inline bool SetStartupFolder(const std::wstring& folder) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kShellFoldersPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const toolkit::RegKey owner(key);
  // The size is in bytes and includes the NUL: a folder of 4 characters is stored as 10 bytes.
  return RegSetValueExW(key, L"Startup", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                        static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// False also when the key or the value was not there to delete.
inline bool DeleteStartupValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFoldersPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  const toolkit::RegKey owner(key);
  return RegDeleteValueA(key, "Startup") == ERROR_SUCCESS;
}

inline bool DeleteShellFolders() { return RegDeleteKeyW(HKEY_CURRENT_USER, kShellFoldersPath) == ERROR_SUCCESS; }

}  // namespace testing_support
