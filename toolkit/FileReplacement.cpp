#include "FileReplacement.h"

#include <optional>

#include "BusyFile.h"
#include "Cp932.h"
#include "Exception.h"
#include "LongPath.h"
#include "Raii.h"

namespace toolkit {

namespace {

Exception WriteError(const std::wstring& path) { return Exception(path + WideFromCp932(" に書き込めません")); }

// What the new file takes over from the old one from the start, so that a rename keeps it too
// (the fallback below; Wine's ReplaceFileW is a rename).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The attributes of the file to be replaced; nothing when there is none, or a folder in its place
// (which the rename refuses, as it should; Wine's ReplaceFileW would move it aside).
std::optional<DWORD> ReplacedAttributes(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  return attributes;
}

void WriteNewFile(const std::wstring& path, std::string_view bytes, DWORD attributes) {
  HANDLE created = INVALID_HANDLE_VALUE;
  const bool opened = RetriedWhileBusy([&] {
    // A file left by an earlier write goes first: CREATE_ALWAYS refuses a hidden one unless the
    // new one is hidden too. Should it stay, the creation says why.
    DeleteFileW(LongPath(path).c_str());
    created = CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    return created != INVALID_HANDLE_VALUE;
  });
  if (!opened) throw WriteError(path);
  const FileHandle file(created);
  DWORD written = 0;
  const bool whole = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size();
  if (!whole || !FlushFileBuffers(file.Get())) throw WriteError(path);
}

// One attempt; false with the last error set.
bool PutInPlace(const std::wstring& newPath, const std::wstring& path) {
  if (ReplacedAttributes(path)) {
    // Permissions that cannot be carried over do not stop the write.
    if (ReplaceFileW(LongPath(path).c_str(), LongPath(newPath).c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
      return true;
    }
    if (!RenameInsteadOfReplace(GetLastError())) return false;
  }
  return MoveFileExW(LongPath(newPath).c_str(), LongPath(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

bool RenameInsteadOfReplace(DWORD replaceError) {
  switch (replaceError) {
    // Without a backup name this leaves the old file gone and the new one under its own name:
    // only the rename puts it in place.
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    // The old file went between the look and the replacement: nothing is left to keep.
    case ERROR_FILE_NOT_FOUND:
    // File systems and network redirectors without what ReplaceFileW asks of them; the rename asks
    // less. (FAT's missing permissions are merge errors, ignored.)
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_PARAMETER:
    case ERROR_CALL_NOT_IMPLEMENTED:
      return true;
    default:
      // A held or read-only file, denied access, a full disk, a missing folder: the rename fails alike.
      return false;
  }
}

void ReplaceFileWithBytes(const std::wstring& path, std::string_view bytes) {
  const std::wstring newPath = path + L".new";
  const std::optional<DWORD> old = ReplacedAttributes(path);
  try {
    WriteNewFile(newPath, bytes, old.value_or(0) & kKeptAttributes);
  } catch (const Exception&) {
    DeleteFileW(LongPath(newPath).c_str());
    throw WriteError(path);
  }
  if (!RetriedWhileBusy([&] { return PutInPlace(newPath, path); })) {
    // Without the old file (none yet, or gone in ReplaceFileW's ERROR_UNABLE_TO_MOVE_REPLACEMENT)
    // the new one is all there is: left whole for the next start to take.
    if (GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
      DeleteFileW(LongPath(newPath).c_str());
    }
    throw WriteError(path);
  }
}

}  // namespace toolkit
