// The user's "Shell Folders" key in the test prefix's registry, changed for one test and put back
// whole afterwards, so that no test leaves another a different Startup or Programs folder; and the
// Startup apps value of the Startup shortcut, likewise.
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

// Sets a value ("Startup", "Programs") to a folder as REG_SZ, written in UTF-16: a name with no
// code page 932 form too.
inline bool SetShellFolder(const wchar_t* value, const std::wstring& folder) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kShellFoldersPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const toolkit::RegKey owner(key);
  return RegSetValueExW(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                        static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

inline bool SetStartupFolder(const std::wstring& folder) { return SetShellFolder(L"Startup", folder); }

// False also when the key or the value was not there to delete.
inline bool DeleteStartupValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFoldersPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  const toolkit::RegKey owner(key);
  return RegDeleteValueA(key, "Startup") == ERROR_SUCCESS;
}

inline bool DeleteShellFolders() { return RegDeleteKeyW(HKEY_CURRENT_USER, kShellFoldersPath) == ERROR_SUCCESS; }

inline constexpr wchar_t kStartupApprovedPath[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";

// Sets the Startup apps value "mildan.lnk" (type and bytes), or deletes it when type is REG_NONE.
inline bool SetStartupApproved(DWORD type, const std::string& data) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kStartupApprovedPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const toolkit::RegKey owner(key);
  if (type == REG_NONE) {
    const LSTATUS deleted = RegDeleteValueW(key, L"mildan.lnk");
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
  }
  return RegSetValueExW(key, L"mildan.lnk", 0, type, reinterpret_cast<const BYTE*>(data.data()),
                        static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

// The value's type and bytes; REG_NONE when there is none.
struct StartupApprovedValue {
  DWORD type = REG_NONE;
  std::string data;
};
inline StartupApprovedValue StartupApproved() {
  StartupApprovedValue value;
  std::string data(64, '\0');
  DWORD size = static_cast<DWORD>(data.size());
  if (RegGetValueW(HKEY_CURRENT_USER, kStartupApprovedPath, L"mildan.lnk", RRF_RT_ANY, &value.type, data.data(),
                   &size) != ERROR_SUCCESS) {
    return {};
  }
  value.data = data.substr(0, size);
  return value;
}

// The Startup apps value as it was, put back afterwards.
class StartupApprovedGuard {
 public:
  StartupApprovedGuard() : saved_(StartupApproved()) {}
  ~StartupApprovedGuard() { SetStartupApproved(saved_.type, saved_.data); }
  StartupApprovedGuard(const StartupApprovedGuard&) = delete;
  StartupApprovedGuard& operator=(const StartupApprovedGuard&) = delete;

 private:
  StartupApprovedValue saved_;
};

// What the Startup apps page writes: the state byte, three zero bytes and a FILETIME.
inline std::string StartupApprovedRecord(char state) {
  const std::string when = state & 1 ? std::string("\x17\x79\xBD\x01\x17\xD9\xD1\x01", 8) : std::string(8, '\0');
  return std::string(1, state) + std::string(3, '\0') + when;
}

}  // namespace testing_support
