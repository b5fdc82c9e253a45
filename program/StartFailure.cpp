/*
 * Blocks until the ownerless box is closed, then returns 1; the title must be CP932 bytes.
 */
#include "StartFailure.h"

#include <windows.h>

#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"

int ReportStartFailure(const std::exception& error, const char* title) {
  MessageBoxW(nullptr, toolkit::ErrorText(error).c_str(), toolkit::WideFromCp932(title).c_str(), MB_OK | MB_ICONERROR);
  return 1;
}
