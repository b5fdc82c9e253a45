// The watcher: a second process of the same executable that shows the hidden taskbars again when
// the lock's process ends, however it ends (a kill from outside runs no code of the lock). It
// makes no window, waits on the lock's process and ends right after it; killed alone, it leaves
// the lock as it is. It runs before the lock hides anything: the lock tells it through a pipe
// which taskbars it is about to hide.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TaskbarRestore.h"
#include "toolkit/Raii.h"

class TaskbarWatcher {
 public:
  // Makes the pipe to the watcher. Raises the system's error text.
  TaskbarWatcher();
  ~TaskbarWatcher();
  TaskbarWatcher(const TaskbarWatcher&) = delete;
  TaskbarWatcher& operator=(const TaskbarWatcher&) = delete;

  // Begins the watcher's start on a thread of its own: the lock's start goes on meanwhile.
  void StartInBackground();
  // Tells the watcher which taskbars this lock hides (before it hides them) and waits for the
  // start begun in the background. False when the watcher does not run: Start tries again.
  bool WillHide(HiddenTaskbars hidden);
  // Starts the watcher here. Raises the system's error text.
  void Start();
  bool Running() const { return running_; }

 private:
  static DWORD WINAPI StartOnThread(void* watcher);
  DWORD TryStart() noexcept;

  toolkit::KernelHandle lock_;       // this process, inheritable: the watcher waits on it
  toolkit::KernelHandle toWatcher_;  // the pipe's end to write
  toolkit::KernelHandle fromLock_;   // the pipe's end the watcher reads, inheritable
  toolkit::KernelHandle starter_;    // the thread that starts the watcher in the background
  std::wstring program_;
  std::wstring commandLine_;
  HANDLE inherited_[2] = {};
  std::vector<std::uint64_t> attributes_;  // the attribute list that names them, aligned
  DWORD startError_ = ERROR_SUCCESS;
  bool running_ = false;
};

// The watcher's part of the program: for its own command line, waits for the lock's process to
// end, shows the taskbars the lock said it hides and gives the exit code; nothing for any other
// command line.
std::optional<int> RunAsTaskbarWatcher(std::string_view commandLine);
