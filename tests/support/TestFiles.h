// Real files for tests: a fresh temporary folder per test, and whole-file reads and writes.
// Paths are code page 932 text or UTF-16; the UTF-16 forms reach folders whose names have no
// code page 932 form (Zoë, 한글).
#pragma once

#include <string>

namespace testing_support {

// A new empty folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path with a final "\".
  const std::string& Path() const { return path_; }
  const std::wstring& WidePath() const { return widePath_; }
  std::string operator/(const std::string& name) const { return path_ + name; }
  std::wstring operator/(const std::wstring& name) const { return widePath_ + name; }

 private:
  std::wstring widePath_;
  std::string path_;
};

// The path's code page 932 form; std::runtime_error when a character has none.
std::string NarrowPath(const std::wstring& path);

// Makes the folder and every missing folder above it.
void CreateFolders(const std::wstring& path);

bool FileExists(const std::string& path);
bool FileExists(const std::wstring& path);
std::string ReadBytes(const std::string& path);
std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::string& path, const std::string& bytes);
void WriteBytes(const std::wstring& path, const std::string& bytes);
void CopyFileTo(const std::string& from, const std::string& to);

// Code page 932 text as a file saved in UTF-16BE with its byte-order mark (Notepad's "UTF-16 BE").
std::string Utf16BeFile(const std::string& cp932);

}  // namespace testing_support
