#include "SystemDlls.h"

#include <windows.h>

#include <delayimp.h>

namespace {

// The delay-load helper would call plain LoadLibrary, which looks in the program's folder before
// the system's for any DLL that is not one of the system's known DLLs (bcrypt.dll is not).
FARPROC WINAPI LoadFromSystemFolder(unsigned notification, PDelayLoadInfo info) {
  if (notification != dliNotePreLoadLibrary) return nullptr;
  return reinterpret_cast<FARPROC>(LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

}  // namespace

// Defined in the file of the function the entry calls, so that the linker takes this one over the
// runtime's empty one. Declared const by MSVC's header, not by MinGW-w64's.
decltype(__pfnDliNotifyHook2) __pfnDliNotifyHook2 = LoadFromSystemFolder;

namespace toolkit {

void LoadDllsFromSystemFolderOnly() {
  // Also for what the system's own DLLs load later by name.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace toolkit
