/*
 * One atomic holds which taskbars are hidden; the exception filter and the terminate handler read
 * it as the process fails. Both post the show requests first, then go on to the earlier filter or
 * to abort. A later call only replaces the value.
 */
#include "TaskbarRestore.h"

#include <windows.h>

#include "Taskbar.h"

#include <atomic>
#include <cstdlib>
#include <exception>

namespace {

std::atomic<HiddenTaskbars> hiddenOnFault{HiddenTaskbars::None};
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

void ShowIfHidden(HWND taskbar) {
  if (!IsWindowVisible(taskbar)) ShowWindowAsync(taskbar, SW_SHOWNA);
}

LONG WINAPI ShowTaskbarsOnFault(EXCEPTION_POINTERS* exception) {
  ShowHiddenTaskbars(hiddenOnFault.load());
  return previousFilter ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void ShowTaskbarsOnTerminate() {
  ShowHiddenTaskbars(hiddenOnFault.load());
  std::abort();
}

}  // namespace

void ShowHiddenTaskbars(HiddenTaskbars hidden) noexcept {
  if (hidden == HiddenTaskbars::None) return;
  if (HWND taskbar = FindPrimaryTaskbar()) ShowIfHidden(taskbar);
  if (hidden == HiddenTaskbars::All) ForEachSecondaryTaskbar(ShowIfHidden);
}

void ShowHiddenTaskbarsOnFault(HiddenTaskbars hidden) {
  hiddenOnFault = hidden;
  // Installing twice would store our own filter as previousFilter, and a fault would then recurse
  // without end.
  if (std::get_terminate() == ShowTaskbarsOnTerminate) return;
  // The filter that was there still runs after ours: the process ends as it would have.
  previousFilter = SetUnhandledExceptionFilter(ShowTaskbarsOnFault);
  std::set_terminate(ShowTaskbarsOnTerminate);
}
