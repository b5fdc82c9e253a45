#include "IniFile.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include "BusyFile.h"
#include "Cp932.h"
#include "Exception.h"
#include "FileReplacement.h"
#include "LongPath.h"
#include "Raii.h"
#include "WindowsDirectory.h"
#include "text/ProfileText.h"

namespace toolkit {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

Exception ReadError(const std::wstring& path) { return Exception(path + WideFromCp932(" を読み込めません")); }
Exception WriteError(const std::wstring& path) { return Exception(path + WideFromCp932(" に書き込めません")); }

// The profile functions take a name without any directory to be a file in the Windows directory.
std::wstring ProfilePath(const std::wstring& fileName) {
  if (fileName.empty() || fileName.find_first_of(L"\\/:") != std::wstring::npos) return fileName;
  return WindowsDirectory() + L"\\" + fileName;
}

// Nothing when the file or its folder is absent. Opened as the profile functions open it, sharing
// everything, so that another program's reader does not make it unreadable; a write waits out a
// program that holds it without sharing.
std::optional<std::string> ReadWholeFile(const std::wstring& path, bool waitIfBusy) {
  HANDLE opened = INVALID_HANDLE_VALUE;
  const auto open = [&] {
    opened = CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return opened != INVALID_HANDLE_VALUE;
  };
  if (!(waitIfBusy ? RetriedWhileBusy(open) : open())) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    throw ReadError(path);
  }
  const FileHandle file(opened);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > INT_MAX) throw ReadError(path);
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && !ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    throw ReadError(path);
  }
  bytes.resize(read);
  return bytes;
}

enum class Encoding { Cp932, Utf8, Utf16 };

// The file's text as the profile functions see it: code page 932, or UTF-8 or UTF-16LE after a
// byte-order mark.
struct FileText {
  Encoding encoding = Encoding::Cp932;
  std::string_view mark;
  std::string body;  // after the mark, in its own encoding
};

FileText Decoded(std::string bytes) {
  FileText text;
  if (bytes.starts_with(kUtf8Mark)) {
    text.encoding = Encoding::Utf8;
    text.mark = kUtf8Mark;
  } else if (bytes.starts_with(kUtf16Mark)) {
    text.encoding = Encoding::Utf16;
    text.mark = kUtf16Mark;
  }
  text.body = bytes.substr(text.mark.size());
  return text;
}

std::wstring WideOf(const FileText& text) {
  if (text.encoding == Encoding::Utf16) {
    std::wstring wide(text.body.size() / 2, L'\0');
    std::memcpy(wide.data(), text.body.data(), wide.size() * 2);
    return wide;
  }
  if (text.body.empty()) return {};
  const int length = static_cast<int>(text.body.size());
  const int needed = MultiByteToWideChar(CP_UTF8, 0, text.body.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.body.data(), length, wide.data(), needed);
  return wide;
}

// In the code page given; what code page 932 cannot hold becomes its default character, as when
// the profile functions read.
std::string Narrow(std::wstring_view wide, UINT codePage) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int needed = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), length, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

std::string Cp932Of(const FileText& text) {
  return text.encoding == Encoding::Cp932 ? text.body : Narrow(WideOf(text), kCodePage932);
}

// The new code page 932 text in the body's own encoding.
std::string Encoded(const FileText& text, std::string_view cp932) {
  const std::wstring wide = WideFromCp932(cp932);
  if (text.encoding == Encoding::Utf16) return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
  return Narrow(wide, CP_UTF8);
}

// An edit's position in the code page 932 text, carried over to the body in its own encoding:
// edits begin at a line's start and end at its text's end, and line ends are the same in both, so
// counting them finds the place; the rest of the body keeps its bytes.
size_t BodyPosition(const FileText& text, std::string_view cp932, size_t position, bool atLineStart) {
  if (position >= cp932.size()) return text.body.size();
  size_t lineEnds = 0;
  for (size_t i = 0; i < position; i++) lineEnds += cp932[i] == '\r' || cp932[i] == '\n';
  const size_t unit = text.encoding == Encoding::Utf16 ? 2 : 1;
  size_t seen = 0;
  for (size_t i = 0; i + unit <= text.body.size(); i += unit) {
    const bool lineEnd = (text.body[i] == '\r' || text.body[i] == '\n') && (unit == 1 || text.body[i + 1] == '\0');
    if (lineEnd && !atLineStart && seen == lineEnds) return i;
    if (lineEnd && ++seen == lineEnds && atLineStart) return i + unit;
  }
  return atLineStart && lineEnds == 0 ? 0 : text.body.size();
}

std::string EditedBody(const FileText& text, std::string_view cp932, const text::ProfileEdit& edit) {
  if (text.encoding == Encoding::Cp932) return text::Applied(text.body, edit);
  const size_t begin = BodyPosition(text, cp932, edit.begin, true);
  const size_t end = edit.end == edit.begin ? begin : BodyPosition(text, cp932, edit.end, false);
  return text.body.substr(0, begin) + Encoded(text, edit.insert) + text.body.substr(end);
}

}  // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  const std::wstring path = ProfilePath(fileName_);
  const std::optional<std::string> bytes = ReadWholeFile(path, false);
  if (!bytes) return text::ProfileRead({}, section, key, defaultValue);
  return text::ProfileRead(Cp932Of(Decoded(*bytes)), section, key, defaultValue);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values) {
  // The file's line format cannot carry a NUL or a line break; such a value would be cut or
  // would turn into further entries.
  const bool storable = std::none_of(values.begin(), values.end(), [](const auto& entry) {
    return entry.second.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos;
  });
  if (!storable || fileName_.empty()) throw WriteError(fileName_);
  const std::wstring path = ProfilePath(fileName_);
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(path, true);
  } catch (const Exception&) {
    throw WriteError(fileName_);
  }
  // Each key's edit on the text that the ones before it left.
  FileText text = Decoded(bytes.value_or(std::string()));
  bool edited = false;
  for (const auto& [key, value] : values) {
    const std::string cp932 = Cp932Of(text);
    const std::optional<text::ProfileEdit> edit = text::ProfileWrite(cp932, section, key, value);
    if (!edit) continue;
    text.body = EditedBody(text, cp932, *edit);
    edited = true;
  }
  if (!edited) return;
  const std::string replacement = std::string(text.mark) + text.body;

  try {
    ReplaceFileWithBytes(path, replacement);
  } catch (const Exception&) {
    throw WriteError(fileName_);
  }
}

std::wstring TIniFile::Path() const { return ProfilePath(fileName_); }

}  // namespace toolkit
