#include "ProcessStart.h"

#include <cstdio>

#include "DriverError.h"
#include "Text.h"

namespace e2e {

PROCESS_INFORMATION StartProcess(const std::wstring& program, const std::wstring& arguments,
                                 const std::wstring& folder, DWORD flags, STARTUPINFOW startup) {
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
      return started;
    }
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 2) ThrowLastError("cannot start " + Utf8(program));
    std::fprintf(stderr, "driver: the start of %s failed with Wine's internal error; started again\n",
                 Utf8(program).c_str());
    Sleep(500);
  }
}

}  // namespace e2e
