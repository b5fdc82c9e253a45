// The profile-file class: string values of one initialization file in code page 932. It reads
// and writes the file's bytes itself, as the system's private profile functions do under code
// page 932, so that no other system code page changes them. Creating it records the path only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// Whether a read waits out another program that holds the file for a moment (BusyFile.h).
enum class BusyFileRead { kWait, kNoWait };

class TIniFile {
 public:
  // The file's text as one read found it, for several keys of one moment.
  class Contents {
   public:
    // At most 2047 bytes; the default when the file (absent), section or key is absent.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;

   private:
    friend class TIniFile;
    std::string cp932_;
  };

  explicit TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {}

  const std::wstring& FileName() const { return fileName_; }
  // Where the file lies: FileName, or the Windows directory's file of that name when it names no folder.
  std::wstring Path() const;

  // The file read once. Only a file absent from a folder that is there reads as no file. Raises
  // Exception "<path> を読み込めません" when the file or its folder cannot be read (a folder not
  // found included), and "<path> が壊れています" when its bytes are no text (a NUL outside UTF-16).
  Contents Read(BusyFileRead busy = BusyFileRead::kWait) const;
  // One key of Read().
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
