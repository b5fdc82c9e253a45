#include "IniFile.h"

#include <windows.h>

#include "Exception.h"

namespace toolkit {

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  char buffer[2048];
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                buffer, sizeof buffer, fileName_.c_str());
  return std::string(buffer, length);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // The file's line format cannot carry a NUL or a line break; such a value would be cut or
  // would turn into further entries.
  const bool storable = value.find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos;
  if (!storable ||
      !WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), fileName_.c_str())) {
    throw Exception(fileName_ + " に書き込めません");
  }
}

}  // namespace toolkit
