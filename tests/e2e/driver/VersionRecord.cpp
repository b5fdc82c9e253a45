/*
 * Fetches one string from a program's version resource. The whole record is loaded into a local
 * buffer, and its first translation entry names the block in which the string is then looked up.
 */
#include "VersionRecord.h"

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <vector>

#include "DriverError.h"
#include "Text.h"

namespace e2e {

std::wstring VersionString(const std::wstring& program, const std::wstring& name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  if (size == 0) ThrowLastError("no version record in " + Utf8(program));
  std::vector<unsigned char> record(size);
  if (!GetFileVersionInfoW(program.c_str(), 0, size, record.data())) ThrowLastError("GetFileVersionInfoW");
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 2 * sizeof(WORD)) {
    throw DriverError("the version record of " + Utf8(program) + " has no translation");
  }
  const WORD* translation = static_cast<const WORD*>(value);
  wchar_t block[64];
  // The two words become eight hex digits: 0x0411 and 0x04B0 give the block 041104b0.
  std::swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  if (!VerQueryValueW(record.data(), (block + name).c_str(), &value, &length) || length == 0) {
    throw DriverError("the version record of " + Utf8(program) + " has no " + Utf8(name));
  }
  // The pointer leads into record, so the text is copied into the result before that buffer is
  // freed.
  return static_cast<const wchar_t*>(value);
}

}  // namespace e2e
