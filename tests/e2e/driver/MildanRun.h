// One run of the real mildan.exe: a copy in a fresh folder (its settings file lives beside it),
// started as a user's shortcut would, and cleaned up whatever the test did.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "FindWindows.h"
#include "Wait.h"
#include "support/TestFiles.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

namespace e2e {

struct RunOptions {
  std::optional<std::string> ini;  // raw bytes of mildan.ini, written before the start
  WORD show = SW_SHOWNORMAL;       // the show command (STARTF_USESHOWWINDOW), e.g. SW_SHOWMINNOACTIVE
  std::wstring program;            // the program to copy as mildan.exe; empty: mildan.exe of the build
  // Called with the folder (ending in "\\") after the copy and the ini, before the start:
  // to plant a fault, e.g. a folder where the settings file should be.
  std::function<void(const std::string& folder)> prepare;
  // Folders between the fresh temporary folder and the copy, made for the run (e.g. L"田中\\mildan").
  std::wstring subfolder;
  // An existing folder (ending in "\\") to run in instead of a fresh one, left in place afterwards:
  // an earlier run's, to start the same installation again. Its settings file stays unless ini is given.
  std::wstring folder;
  // The ANSI code page the copy runs with (932, 1252, 65001), set in its manifest; 0: the system's.
  UINT codePage = 0;
  // Started with its first thread held until Resume(): two starts let go at the same moment.
  bool suspended = false;
  // The command line after the program's name, e.g. L"/settings"; empty: none.
  std::wstring arguments;
};

// The built mildan.exe: MILDAN_EXE from the environment, else the path compiled in.
std::wstring BuiltMildanExe();

class MildanRun {
 public:
  explicit MildanRun(const RunOptions& options = {});
  // Ends the process if it still runs (exit code 0xDEAD), and shows the taskbar, so that the
  // next test starts clean.
  ~MildanRun();
  MildanRun(const MildanRun&) = delete;
  MildanRun& operator=(const MildanRun&) = delete;

  DWORD ProcessId() const { return processId_; }
  DWORD MainThreadId() const { return threadId_; }
  HANDLE Process() const { return process_.Get(); }
  ULONGLONG StartedAt() const { return startedAt_; }  // GetTickCount64() as CreateProcess returned
  // The folder of the copy (ending in "\\"), the copy and its settings file. The narrow forms are
  // code page 932 text: DriverError for a folder whose name has none (use the wide forms).
  std::string Folder() const;
  std::string ExePath() const;
  std::string IniPath() const;
  const std::wstring& WideFolder() const { return folder_; }
  std::wstring WideExePath() const { return folder_ + L"mildan.exe"; }
  std::wstring WideIniPath() const { return folder_ + L"mildan.ini"; }

  // Lets a run started suspended go.
  void Resume() const;
  bool Running() const;
  // The exit code; DriverError (naming the windows still open) when it runs past the timeout.
  DWORD WaitForExit(Milliseconds timeout = kDefaultTimeout) const;
  // The settings file's bytes now (DriverError when there is none).
  std::string IniBytes() const;
  bool IniExists() const;

  // A top-level window of this process: WaitTopLevel with the process id filled in.
  HWND WaitWindow(TopLevelSpec spec, Milliseconds timeout = kDefaultTimeout) const;

 private:
  std::optional<testing_support::TempDir> fresh_;  // none when running in an existing folder
  std::wstring folder_;
  toolkit::KernelHandle process_;
  toolkit::KernelHandle thread_;
  DWORD processId_ = 0;
  DWORD threadId_ = 0;
  ULONGLONG startedAt_ = 0;
};

}  // namespace e2e
