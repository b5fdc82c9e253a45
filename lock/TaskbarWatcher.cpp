#include "TaskbarWatcher.h"

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "toolkit/Exception.h"
#include "toolkit/ExecutablePath.h"
#include "toolkit/Raii.h"
#include "toolkit/SystemErrorText.h"

namespace {

// "/watch HANDLE primary" or "/watch HANDLE all": the lock's process handle, inherited.
constexpr std::string_view kSwitch = "/watch ";
constexpr std::string_view kPrimary = " primary";
constexpr std::string_view kAll = " all";

struct WatcherArguments {
  HANDLE lock;
  HiddenTaskbars hidden;
};

std::optional<WatcherArguments> ParseWatcherArguments(std::string_view commandLine) {
  if (!commandLine.starts_with(kSwitch)) return std::nullopt;
  commandLine.remove_prefix(kSwitch.size());
  std::uintptr_t handle = 0;
  const auto [end, error] = std::from_chars(commandLine.data(), commandLine.data() + commandLine.size(), handle);
  if (error != std::errc{} || end == commandLine.data()) return std::nullopt;
  const std::string_view rest(end, commandLine.data() + commandLine.size() - end);
  if (rest != kPrimary && rest != kAll) return std::nullopt;
  return WatcherArguments{reinterpret_cast<HANDLE>(handle), rest == kAll ? HiddenTaskbars::All : HiddenTaskbars::Primary};
}

// Decimal digits, without the C library's formatting (which would add to the executable's size).
std::wstring Decimal(std::uintptr_t value) {
  std::wstring digits;
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

}  // namespace

void StartTaskbarWatcher(HiddenTaskbars hidden) {
  // The watcher gets this process as an inherited handle: it cannot end unseen before the watcher
  // waits on it, and no later process that reuses its id can be taken for it.
  HANDLE lock = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &lock,
                       SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0)) {
    throw toolkit::Exception(toolkit::SystemErrorText(GetLastError()));
  }
  const toolkit::KernelHandle inherited(lock);
  const std::wstring program = toolkit::ExecutablePath();
  std::wstring commandLine = L"\"" + program + L"\" /watch " +
                             Decimal(reinterpret_cast<std::uintptr_t>(lock)) +
                             (hidden == HiddenTaskbars::All ? L" all" : L" primary");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_FORCEOFFFEEDBACK;  // no busy cursor for a process that shows nothing
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &started)) {
    throw toolkit::Exception(toolkit::SystemErrorText(GetLastError()));
  }
  const toolkit::KernelHandle process(started.hProcess), thread(started.hThread);
}

std::optional<int> RunAsTaskbarWatcher(std::string_view commandLine) {
  const std::optional<WatcherArguments> arguments = ParseWatcherArguments(commandLine);
  if (!arguments) return std::nullopt;
  // Only a handle of another process, as the lock hands it down: a command line typed by hand
  // names none, and the watcher ends at once.
  const DWORD lockId = GetProcessId(arguments->lock);
  if (lockId != 0 && lockId != GetCurrentProcessId() && WaitForSingleObject(arguments->lock, INFINITE) == WAIT_OBJECT_0) {
    ShowHiddenTaskbars(arguments->hidden);
  }
  return 0;
}
