// Loads bcrypt.dll as its argument says and tells by its exit code where the DLL came from: 0 the
// system folder, 1 anywhere else (the probe's own folder), 2 nowhere.
//   delay-load    its first call through the delay-load import that mildan uses, nothing else
//   default-dirs  toolkit::LoadDllsFromSystemFolderOnly, then a plain LoadLibrary by name
//   plain         a plain LoadLibrary by name
#include <windows.h>
#include <bcrypt.h>

#include <string_view>

#include "toolkit/SystemDlls.h"

int main(int argc, char** argv) {
  const std::string_view how = argc > 1 ? argv[1] : "";
  HMODULE bcrypt = nullptr;
  if (how == "delay-load") {
    UCHAR random = 0;
    BCryptGenRandom(nullptr, &random, 1, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    bcrypt = GetModuleHandleW(L"bcrypt.dll");
  } else {
    if (how == "default-dirs") toolkit::LoadDllsFromSystemFolderOnly();
    bcrypt = LoadLibraryW(L"bcrypt.dll");
  }
  if (!bcrypt) return 2;
  wchar_t loaded[MAX_PATH], system[MAX_PATH];
  const DWORD loadedLength = GetModuleFileNameW(bcrypt, loaded, MAX_PATH);
  const UINT systemLength = GetSystemDirectoryW(system, MAX_PATH);
  const bool fromSystem = loadedLength > systemLength && loaded[systemLength] == L'\\' &&
                          CompareStringOrdinal(loaded, systemLength, system, systemLength, TRUE) == CSTR_EQUAL;
  return fromSystem ? 0 : 1;
}
