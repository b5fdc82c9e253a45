#include "BusyFile.h"

namespace toolkit {

bool TriedAgain(DWORD error, ULONGLONG elapsed) {
  if (elapsed >= kBusyFileWait) return false;
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    // Also what a rename gives for a file that another program has open without sharing its
    // deletion, or whose deletion waits for another program's handle.
    case ERROR_ACCESS_DENIED:
    // ReplaceFileW's word for a replaced file that another program holds; both files keep their names.
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return true;
    default:
      return false;
  }
}

bool RetriedWhileBusy(const std::function<bool()>& attempt) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (attempt()) return true;
    const DWORD error = GetLastError();
    if (!TriedAgain(error, GetTickCount64() - start)) {
      SetLastError(error);
      return false;
    }
    Sleep(kBusyFilePause);
  }
}

}  // namespace toolkit
