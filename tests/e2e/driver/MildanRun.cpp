/*
 * Runs one copy of the program in a folder of its own and ends it when the object is destroyed.
 * The constructor settles the folder, copies the program, writes the ini and calls prepare, all
 * before the process starts, so the program finds everything in place. Later calls work through
 * the process handle and id kept from the start. Failures of the file helpers are rethrown as
 * DriverError.
 */
#include "MildanRun.h"

#include <stdexcept>

#include "CodePageCopy.h"
#include "DriverError.h"
#include "ProcessStart.h"
#include "Taskbar.h"
#include "Text.h"

namespace e2e {
namespace {

constexpr UINT kKilledExitCode = 0xDEAD;

std::wstring WindowsPath(std::wstring path) {
  // "/tmp/a.exe" becomes "Z:/tmp/a.exe"; the slashes stay as they are, and other paths pass
  // unchanged.
  if (!path.empty() && path.front() == L'/') path = L"Z:" + path;  // Wine's drive for the Unix root
  return path;
}

std::wstring WithFinalBackslash(std::wstring path) {
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path;
}

std::string Narrow(const std::wstring& path) {
  try {
    return testing_support::NarrowPath(path);
  } catch (const std::runtime_error& error) {
    throw DriverError(std::string(error.what()) + "; use the wide path");
  }
}

}  // namespace

std::wstring BuiltMildanExe() {
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(L"MILDAN_EXE", value, static_cast<DWORD>(std::size(value)));
  // The length is 0 when the variable is unset or empty. A value too long for the buffer gives the
  // size needed, at least 1024, so it also falls through to the path set at build time.
  if (length > 0 && length < std::size(value)) return WindowsPath(std::wstring(value, length));
  return WindowsPath(Wide(MILDAN_EXE_PATH));
}

MildanRun::MildanRun(const RunOptions& options) {
  if (options.folder.empty()) {
    try {
      // Made only when the caller names no folder; a named one is used as given.
      fresh_.emplace();
      folder_ = fresh_->WidePath();
      if (!options.subfolder.empty()) {
        folder_ = WithFinalBackslash(folder_ + options.subfolder);
        testing_support::CreateFolders(folder_);
      }
    } catch (const std::runtime_error& error) {
      throw DriverError(error.what());
    }
  } else {
    folder_ = WithFinalBackslash(options.folder);
  }
  const std::wstring program = options.program.empty() ? BuiltMildanExe() : WindowsPath(options.program);
  const std::wstring exe = WideExePath();
  if (options.codePage != 0) {
    CopyWithCodePage(program, exe, options.codePage);
  } else {
    CopyProgram(program, exe);
  }
  if (options.ini) {
    try {
      testing_support::WriteBytes(WideIniPath(), *options.ini);
    } catch (const std::runtime_error& error) {
      throw DriverError(error.what());
    }
  }
  // Runs last before the start, so it can still change the copied program or the ini.
  if (options.prepare) options.prepare(Folder());

  STARTUPINFOW startup{};
  // Without this flag the system ignores wShowWindow.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = options.show;
  const PROCESS_INFORMATION started =
      StartProcess(exe, options.arguments, folder_, options.suspended ? CREATE_SUSPENDED : 0, startup);
  startedAt_ = GetTickCount64();
  // From here the members own both handles, which closes them with the object.
  process_.Reset(started.hProcess);
  thread_.Reset(started.hThread);
  processId_ = started.dwProcessId;
  threadId_ = started.dwThreadId;
}

// Waits after the kill because TerminateProcess returns before the process has ended; the members,
// fresh_ among them, are destroyed only after this body. The taskbar is shown again without
// activating it, whether or not the program was still running.
MildanRun::~MildanRun() {
  if (Running()) {
    TerminateProcess(process_.Get(), kKilledExitCode);
    WaitForSingleObject(process_.Get(), kDefaultTimeout);
  }
  if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) ShowWindow(taskbar, SW_SHOWNA);
}

std::string MildanRun::Folder() const { return Narrow(folder_); }
std::string MildanRun::ExePath() const { return Narrow(WideExePath()); }
std::string MildanRun::IniPath() const { return Narrow(WideIniPath()); }

void MildanRun::Resume() const {
  // ResumeThread returns the earlier suspend count, so only -1 is a failure; 0 means the thread
  // was not suspended.
  if (ResumeThread(thread_.Get()) == static_cast<DWORD>(-1)) ThrowLastError("ResumeThread");
}

// A zero timeout only polls. The exit code would be ambiguous, as a program may itself end with
// 259 (STILL_ACTIVE).
bool MildanRun::Running() const { return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }

DWORD MildanRun::WaitForExit(Milliseconds timeout) const {
  const DWORD waited = WaitForSingleObject(process_.Get(), timeout);
  if (waited == WAIT_TIMEOUT) {
    throw DriverError("mildan.exe (process " + std::to_string(processId_) + ") still runs after " +
                      std::to_string(timeout) + " ms; its windows:" + DescribeWindowsOf(processId_));
  }
  if (waited != WAIT_OBJECT_0) ThrowLastError("waiting for mildan.exe to end");
  DWORD code = 0;
  if (!GetExitCodeProcess(process_.Get(), &code)) ThrowLastError("GetExitCodeProcess");
  return code;
}

bool MildanRun::IniExists() const { return testing_support::FileExists(WideIniPath()); }

std::string MildanRun::IniBytes() const {
  try {
    return testing_support::ReadBytes(WideIniPath());
  } catch (const std::runtime_error& error) {
    throw DriverError(error.what());
  }
}

HWND MildanRun::WaitWindow(TopLevelSpec spec, Milliseconds timeout) const {
  // spec is a copy, and any process id the caller put in it is overwritten: only this run's
  // windows match.
  spec.processId = processId_;
  return WaitTopLevel(spec, timeout);
}

}  // namespace e2e
