#include "TaskbarWatcher.h"

#include <cstdint>
#include <string>

#include "text/WatcherArguments.h"
#include "toolkit/Exception.h"
#include "toolkit/ExecutablePath.h"
#include "toolkit/SystemErrorText.h"

namespace {

// What the lock writes into the pipe before it hides the taskbars; the last one written counts.
constexpr char kHidesPrimary = 'p';
constexpr char kHidesAll = 'a';

std::uintptr_t Value(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

std::wstring WatcherCommandLine(const std::wstring& program, HANDLE lock, HANDLE fromLock) {
  const std::string arguments = text::WatcherArguments({Value(lock), Value(fromLock)});  // ASCII
  return L"\"" + program + L"\" " + std::wstring(arguments.begin(), arguments.end());
}

// What the lock said last, once it has ended (its end of the pipe is closed, so nothing waits).
HiddenTaskbars LastSaid(HANDLE fromLock) {
  HiddenTaskbars hidden = HiddenTaskbars::None;
  char said[16];
  DWORD read = 0;
  while (ReadFile(fromLock, said, sizeof said, &read, nullptr) && read > 0) {
    for (DWORD i = 0; i < read; ++i) {
      if (said[i] == kHidesPrimary) hidden = HiddenTaskbars::Primary;
      if (said[i] == kHidesAll) hidden = HiddenTaskbars::All;
    }
  }
  return hidden;
}

}  // namespace

TaskbarWatcher::TaskbarWatcher() {
  // The watcher gets this process as an inherited handle: it cannot end unseen before the watcher
  // waits on it, and no later process that reuses its id can be taken for it.
  HANDLE lock = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &lock,
                       SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0)) {
    throw toolkit::Exception(toolkit::SystemErrorText(GetLastError()));
  }
  lock_.Reset(lock);
  HANDLE read = nullptr, write = nullptr;
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  if (!CreatePipe(&read, &write, &inheritable, 0)) throw toolkit::Exception(toolkit::SystemErrorText(GetLastError()));
  fromLock_.Reset(read);
  toWatcher_.Reset(write);
  // Only the watcher's end goes to the watcher: the pipe ends when this process does.
  if (!SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0)) throw toolkit::Exception(toolkit::SystemErrorText(GetLastError()));

  // All that the start needs is made here, so that the thread that starts it only calls the system.
  program_ = toolkit::ExecutablePath();
  commandLine_ = WatcherCommandLine(program_, lock_.Get(), fromLock_.Get());
  inherited_[0] = lock_.Get();
  inherited_[1] = fromLock_.Get();
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  attributes_.resize((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes_.data());
  if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) throw toolkit::Exception(toolkit::SystemErrorText(GetLastError()));
  // Only these two are inherited, not whatever else of this process is inheritable.
  if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited_, sizeof inherited_, nullptr,
                                 nullptr)) {
    const DWORD error = GetLastError();
    DeleteProcThreadAttributeList(list);
    throw toolkit::Exception(toolkit::SystemErrorText(error));
  }
}

TaskbarWatcher::~TaskbarWatcher() {
  if (starter_) WaitForSingleObject(starter_.Get(), INFINITE);
  DeleteProcThreadAttributeList(reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes_.data()));
}

void TaskbarWatcher::StartInBackground() {
  if (starter_ || running_) return;
  starter_.Reset(CreateThread(nullptr, 0, StartOnThread, this, 0, nullptr));
  // Without a thread, the start is left to Start.
  if (!starter_) startError_ = GetLastError();
}

DWORD WINAPI TaskbarWatcher::StartOnThread(void* watcher) {
  auto* self = static_cast<TaskbarWatcher*>(watcher);
  self->startError_ = self->TryStart();
  self->running_ = self->startError_ == ERROR_SUCCESS;
  return 0;
}

bool TaskbarWatcher::WillHide(HiddenTaskbars hidden) {
  const char said = hidden == HiddenTaskbars::All ? kHidesAll : kHidesPrimary;
  DWORD written = 0;
  WriteFile(toWatcher_.Get(), &said, 1, &written, nullptr);
  if (starter_) {
    WaitForSingleObject(starter_.Get(), INFINITE);
    starter_.Reset();
  }
  return running_;
}

void TaskbarWatcher::Start() {
  if (running_) return;
  if (const DWORD error = TryStart()) throw toolkit::Exception(toolkit::SystemErrorText(error));
  running_ = true;
}

DWORD TaskbarWatcher::TryStart() noexcept {
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_FORCEOFFFEEDBACK;  // no busy cursor for a process that shows nothing
  startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes_.data());
  PROCESS_INFORMATION started{};
  // Out of the lock's job where the job allows it: a job ended as a whole would take the watcher along.
  for (const DWORD breakaway : {DWORD{CREATE_BREAKAWAY_FROM_JOB}, DWORD{0}}) {
    if (CreateProcessW(program_.c_str(), commandLine_.data(), nullptr, nullptr, TRUE,
                       EXTENDED_STARTUPINFO_PRESENT | breakaway, nullptr, nullptr, &startup.StartupInfo, &started)) {
      CloseHandle(started.hThread);
      CloseHandle(started.hProcess);
      return ERROR_SUCCESS;
    }
    if (GetLastError() != ERROR_ACCESS_DENIED) break;
  }
  return GetLastError();
}
std::optional<int> RunAsTaskbarWatcher(std::string_view commandLine) {
  const std::optional<text::WatcherHandles> handles = text::ParseWatcherArguments(commandLine);
  if (!handles) return std::nullopt;
  const auto lock = reinterpret_cast<HANDLE>(handles->lock);
  const auto fromLock = reinterpret_cast<HANDLE>(handles->fromLock);
  // Only a handle of another process, as the lock hands it down: a command line typed by hand
  // names none, and the watcher ends at once.
  const DWORD lockId = GetProcessId(lock);
  if (lockId != 0 && lockId != GetCurrentProcessId() && GetFileType(fromLock) == FILE_TYPE_PIPE &&
      WaitForSingleObject(lock, INFINITE) == WAIT_OBJECT_0) {
    ShowHiddenTaskbars(LastSaid(fromLock));
  }
  return 0;
}
