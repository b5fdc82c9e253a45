/*
 * Starts a program, waits for its end up to a limit, and reports its exit code or throws.
 */
#include "Processes.h"

#include <stdexcept>

#include "Owners.h"

namespace testing_support {

DWORD RunAndWait(const std::string& exe, const std::string& arguments, DWORD timeoutMilliseconds) {
  // Only the program's path is quoted here; the arguments go in unchanged, so the caller quotes
  // them.
  std::string commandLine = "\"" + exe + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    throw std::runtime_error("cannot start " + exe);
  }
  const toolkit::KernelHandle thread(started.hThread), process(started.hProcess);
  if (WaitForSingleObject(process.Get(), timeoutMilliseconds) != WAIT_OBJECT_0) {
    // Ended before the throw, so that a hung program does not outlive its test.
    TerminateProcess(process.Get(), ~0U);
    throw std::runtime_error(exe + " did not end in time");
  }
  DWORD exitCode = ~0UL;
  GetExitCodeProcess(process.Get(), &exitCode);
  return exitCode;
}

}  // namespace testing_support
