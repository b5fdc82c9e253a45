// The profile-file class: string values of one initialization file, through the system's
// private profile functions. Creating it records the path only.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

class TIniFile {
 public:
  explicit TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

  const std::string& FileName() const { return fileName_; }

  // At most 2047 bytes; the default when the file, section or key is absent. Raises Exception
  // "<path> を読み込めません" when the file is there but cannot be read.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

  // Raises Exception "<path> に書き込めません" when the file cannot be written.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

 private:
  std::string fileName_;
};

}  // namespace toolkit
