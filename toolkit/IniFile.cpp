#include "IniFile.h"

#include <windows.h>

#include "Cp932.h"
#include "Exception.h"
#include "Raii.h"

namespace toolkit {

namespace {

// The profile read gives the default for a file it cannot open: a file that is there must be
// readable (as another program may hold it, with full sharing) for its absence to be believed.
bool ExistsUnreadable(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
  }
  const FileHandle owner(file);
  return false;
}

}  // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  if (ExistsUnreadable(fileName_)) throw Exception(fileName_ + WideFromCp932(" を読み込めません"));
  wchar_t buffer[2048];
  const DWORD length = GetPrivateProfileStringW(WideFromCp932(section).c_str(), WideFromCp932(key).c_str(),
                                                WideFromCp932(defaultValue).c_str(), buffer, 2048, fileName_.c_str());
  return Cp932FromWide(std::wstring_view(buffer, length)).value_or(std::string());
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // The file's line format cannot carry a NUL or a line break; such a value would be cut or
  // would turn into further entries.
  const bool storable = value.find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos;
  if (!storable || !WritePrivateProfileStringW(WideFromCp932(section).c_str(), WideFromCp932(key).c_str(),
                                               WideFromCp932(value).c_str(), fileName_.c_str())) {
    throw Exception(fileName_ + WideFromCp932(" に書き込めません"));
  }
}

}  // namespace toolkit
