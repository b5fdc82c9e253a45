#include "TestFiles.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

#include "toolkit/Cp932.h"
#include "toolkit/Raii.h"

namespace testing_support {
namespace {

std::string Described(const std::wstring& path) {
  if (const auto narrow = toolkit::Cp932FromWide(path)) return *narrow;
  std::string text;  // UTF-16 units that code page 932 lacks, as \uXXXX
  for (const wchar_t c : path) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (const auto one = toolkit::Cp932FromWide(std::wstring(1, c))) {
      text += *one;
    } else {
      // Holds the backslash, the u, four digits and the NUL, 7 in all; a wchar_t on Windows never
      // needs more digits.
      char escaped[8];
      wsprintfA(escaped, "\\u%04X", static_cast<unsigned>(c));
      text += escaped;
    }
  }
  return text;
}

// The folder must end in "\", since names and the search pattern are appended directly.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      // Following these two would recurse into the same folder or climb to its parent.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  // Comes last because Windows removes only empty folders, and the search handle must be closed by
  // then.
  RemoveDirectoryW(folder.c_str());
}

std::wstring WideFrom(const std::string& cp932Path) { return toolkit::WideFromCp932(cp932Path); }

}  // namespace

TempDir::TempDir() {
  // Separates the folders of one process, also across threads; the process id in the name
  // separates processes that run at once.
  static std::atomic<unsigned> counter{0};
  wchar_t base[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, base);
  // A result above MAX_PATH is the size needed, not a length written, so base would hold no path.
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
  for (;;) {
    widePath_ = std::wstring(base, length) + L"mildan-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(counter++) + L"\\";
    if (CreateDirectoryW(widePath_.c_str(), nullptr)) break;
    // A name left by an earlier process with the same id is passed over: the next round takes the
    // next number.
    if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot create " + Described(widePath_));
  }
  path_ = NarrowPath(widePath_);
}

TempDir::~TempDir() { RemoveTree(widePath_); }

std::string NarrowPath(const std::wstring& path) {
  if (auto narrow = toolkit::Cp932FromWide(path)) return *narrow;
  throw std::runtime_error(Described(path) + " has no code page 932 form");
}

void CreateFolders(const std::wstring& path) {
  // Starts after the drive's "C:\". For "C:\a\b" the loop makes "C:\a" and the line after it
  // "C:\a\b"; with a final "\" the loop makes both.
  for (size_t end = path.find(L'\\', 3); end != std::wstring::npos; end = path.find(L'\\', end + 1)) {
    CreateDirectoryW(path.substr(0, end).c_str(), nullptr);
  }
  if (!path.empty() && path.back() != L'\\') CreateDirectoryW(path.c_str(), nullptr);
  // Failures above are not checked one by one, since existing folders fail too; what counts is
  // that the path is a folder in the end.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw std::runtime_error("cannot create " + Described(path));
  }
}

bool FileExists(const std::string& path) { return FileExists(WideFrom(path)); }
// True for a folder as well as for a file.
bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadBytes(const std::string& path) { return ReadBytes(WideFrom(path)); }

std::string ReadBytes(const std::wstring& path) {
  // Sharing everything lets a test read a file that another program still holds open, if that
  // program shares reading.
  const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read " + Described(path));
  const toolkit::FileHandle file(opened);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) {
      throw std::runtime_error("cannot read " + Described(path));
    }
    // A successful read of zero bytes marks the end of the file; an empty file gives an empty
    // string.
    if (read == 0) return bytes;
    bytes.append(buffer, read);
  }
}

void WriteBytes(const std::string& path, const std::string& bytes) { WriteBytes(WideFrom(path), bytes); }

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  // Replaces existing contents and shares nothing, so it fails while another handle to the file is
  // open.
  const HANDLE opened =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + Described(path));
  const toolkit::FileHandle file(opened);
  DWORD written = 0;
  if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    throw std::runtime_error("cannot write " + Described(path));
  }
}

void CopyFileTo(const std::string& from, const std::string& to) {
  // An existing target is overwritten.
  if (!CopyFileW(WideFrom(from).c_str(), WideFrom(to).c_str(), FALSE)) {
    throw std::runtime_error("cannot copy " + from + " to " + to);
  }
}

std::string Utf16BeFile(const std::string& cp932) {
  std::string bytes = "\xFE\xFF";
  for (const wchar_t unit : toolkit::WideFromCp932(cp932)) {
    bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  }
  return bytes;
}

}  // namespace testing_support
