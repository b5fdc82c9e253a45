/*
 * Copies the tracing DLL under another name, reads back the trace file it writes when loaded, and
 * sets Wine's registry so that one program prefers such copies. The override must exist before the
 * program starts, and it lasts as long as its object.
 */
#include "PlantedDlls.h"

#include <stdexcept>

#include "TestFiles.h"
#include "toolkit/Cp932.h"
#include "toolkit/Raii.h"

namespace testing_support {

void PlantDll(const std::wstring& folder, const std::wstring& name) {
  const std::wstring planted = toolkit::WideFromCp932(TRACING_DLL_PATH);
  const std::wstring target = folder + name + L".dll";
  // FALSE lets the copy replace a DLL already there.
  if (!CopyFileW(planted.c_str(), target.c_str(), FALSE)) {
    throw std::runtime_error("cannot plant " + NarrowPath(target) + ", error " + std::to_string(GetLastError()));
  }
}

std::wstring PlantedDllLoadedBy(const std::wstring& folder, const std::wstring& name) {
  const std::wstring trace = folder + name + L".dll.loaded";
  if (!FileExists(trace)) return L"";
  const std::string bytes = ReadBytes(trace);
  // The trace is raw UTF-16 without a NUL, so its length comes from the byte count.
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

PlantedDllsPreferred::PlantedDllsPreferred(const std::wstring& program, std::initializer_list<const wchar_t*> names)
    : key_(L"Software\\Wine\\AppDefaults\\" + program) {
  toolkit::RegKey overrides;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, (key_ + L"\\DllOverrides").c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      overrides.Receive(), nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot create Wine's DLL overrides for " + NarrowPath(program));
  }
  static constexpr wchar_t kNativeFirst[] = L"native,builtin";
  for (const wchar_t* name : names) {
    // The size of the array includes the NUL that REG_SZ data should carry.
    RegSetValueExW(overrides.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(kNativeFirst), sizeof kNativeFirst);
  }
}

// Deletes the program's whole AppDefaults key, not just the DllOverrides below it.
PlantedDllsPreferred::~PlantedDllsPreferred() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }

}  // namespace testing_support
