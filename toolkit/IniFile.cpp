#include "IniFile.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <optional>

#include "BusyFile.h"
#include "Cp932.h"
#include "Exception.h"
#include "FileReplacement.h"
#include "LongPath.h"
#include "Raii.h"
#include "WindowsDirectory.h"
#include "text/EncodedProfile.h"
#include "text/ProfileText.h"

namespace toolkit {

namespace {

Exception ReadError(const std::wstring& path) { return Exception(path + WideFromCp932(" を読み込めません")); }
Exception WriteError(const std::wstring& path) { return Exception(path + WideFromCp932(" に書き込めません")); }
Exception DamagedError(const std::wstring& path) { return Exception(path + WideFromCp932(" が壊れています")); }

// The profile functions take a name without any directory to be a file in the Windows directory.
std::wstring ProfilePath(const std::wstring& fileName) {
  if (fileName.empty() || fileName.find_first_of(L"\\/:") != std::wstring::npos) return fileName;
  return WindowsDirectory() + L"\\" + fileName;
}

// Nothing when the file is absent from its folder; a folder not found (a share that has dropped)
// is no answer. Opened as the profile functions open it, sharing everything, so that another
// program's reader does not make it unreadable.
std::optional<std::string> ReadWholeFile(const std::wstring& path, BusyFileRead busy) {
  HANDLE opened = INVALID_HANDLE_VALUE;
  const auto open = [&] {
    opened = CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return opened != INVALID_HANDLE_VALUE;
  };
  if (!(busy == BusyFileRead::kWait ? RetriedWhileBusy(open) : open())) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::nullopt;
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

// UTF-16 units from their bytes, or back, in either order.
std::wstring Utf16Units(std::string_view bytes, bool bigEndian) {
  std::wstring wide(bytes.size() / 2, L'\0');
  for (size_t i = 0; i < wide.size(); i++) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]), second = static_cast<unsigned char>(bytes[2 * i + 1]);
    wide[i] = static_cast<wchar_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return wide;
}

std::string Utf16Bytes(std::wstring_view wide, bool bigEndian) {
  std::string bytes;
  bytes.reserve(wide.size() * 2);
  for (const wchar_t unit : wide) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

bool IsBigEndian(const text::EncodedProfile& profile) { return profile.encoding == text::ProfileEncoding::kUtf16Be; }

std::wstring WideOf(const text::EncodedProfile& profile) {
  if (text::IsUtf16(profile.encoding)) return Utf16Units(profile.body, IsBigEndian(profile));
  if (profile.body.empty()) return {};
  const int length = static_cast<int>(profile.body.size());
  const int needed = MultiByteToWideChar(CP_UTF8, 0, profile.body.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, profile.body.data(), length, wide.data(), needed);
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

std::string Cp932Of(const text::EncodedProfile& profile) {
  return profile.encoding == text::ProfileEncoding::kCp932 ? profile.body : Narrow(WideOf(profile), kCodePage932);
}

// The new code page 932 text in the body's own encoding.
std::string Encoded(const text::EncodedProfile& profile, std::string_view cp932) {
  const std::wstring wide = WideFromCp932(cp932);
  if (text::IsUtf16(profile.encoding)) return Utf16Bytes(wide, IsBigEndian(profile));
  return Narrow(wide, CP_UTF8);
}

}  // namespace

std::string TIniFile::Contents::ReadString(const std::string& section, const std::string& key,
                                           const std::string& defaultValue) const {
  return text::ProfileRead(cp932_, section, key, defaultValue);
}

TIniFile::Contents TIniFile::Read(BusyFileRead busy) const {
  const std::wstring path = ProfilePath(fileName_);
  Contents contents;
  const std::optional<std::string> bytes = ReadWholeFile(path, busy);
  if (!bytes) return contents;
  const text::EncodedProfile profile = text::DecodedProfile(*bytes);
  if (profile.encoding == text::ProfileEncoding::kNotText) throw DamagedError(path);
  contents.cp932_ = Cp932Of(profile);
  return contents;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  return Read().ReadString(section, key, defaultValue);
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
    bytes = ReadWholeFile(path, BusyFileRead::kWait);
  } catch (const Exception&) {
    throw WriteError(fileName_);
  }
  // Each key's edit on the text that the ones before it left; bytes that are no text are not edited.
  text::EncodedProfile profile = text::DecodedProfile(bytes.value_or(std::string()));
  if (profile.encoding == text::ProfileEncoding::kNotText) throw WriteError(fileName_);
  bool edited = false;
  for (const auto& [key, value] : values) {
    const std::string cp932 = Cp932Of(profile);
    const std::optional<text::ProfileEdit> edit = text::ProfileWrite(cp932, section, key, value);
    if (!edit) continue;
    const auto encode = [&](std::string_view insert) { return Encoded(profile, insert); };
    profile.body = text::EditedBody(profile, cp932, *edit, encode);
    edited = true;
  }
  if (!edited) return;
  const std::string replacement = std::string(profile.mark) + profile.body;

  try {
    ReplaceFileWithBytes(path, replacement);
  } catch (const Exception&) {
    throw WriteError(fileName_);
  }
}

std::wstring TIniFile::Path() const { return ProfilePath(fileName_); }

}  // namespace toolkit
