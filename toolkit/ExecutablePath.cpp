#include "ExecutablePath.h"

#include <windows.h>

#include "Exception.h"
#include "SystemErrorText.h"

namespace toolkit {

std::wstring ExecutablePath() {
  // Long paths (up to the system's 32767 characters) are not cut: the buffer grows until it fits.
  for (DWORD size = MAX_PATH;; size *= 2) {
    std::wstring path(size, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
    if (length == 0) throw Exception(SystemErrorText(GetLastError()));
    if (length < size) {
      path.resize(length);
      return path;
    }
    if (size >= 32768) throw Exception(SystemErrorText(ERROR_FILENAME_EXCED_RANGE));
  }
}

}  // namespace toolkit
