// The profile-file class: string values of one initialization file in code page 932. It reads
// and writes the file's bytes itself, as the system's private profile functions do under code
// page 932, so that no other system code page changes them. Creating it records the path only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace toolkit {

class TIniFile {
 public:
  explicit TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {}

  const std::wstring& FileName() const { return fileName_; }
  // Where the file lies: FileName, or the Windows directory's file of that name when it names no folder.
  std::wstring Path() const;

  // At most 2047 bytes; the default when the file, section or key is absent. Raises Exception
  // "<path> を読み込めません" when the file is there but cannot be read.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

  // Replaces the file as a whole, so that it is never left half written, and waits out another
  // program that holds it for a moment (FileReplacement.h). Raises Exception
  // "<path> に書き込めません" when the file cannot be written.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  // Several keys of one section (key, value) in one replacement: all of them or none.
  void WriteStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values);

 private:
  std::wstring fileName_;
};

}  // namespace toolkit
