// A hook of the tests', loaded by the system into the program whose thread a test hooks
// (ShownWindows.h): as each of its top-level windows is shown, it records where the window is.
#include <windows.h>

#include <iterator>
#include <string>

#include "ShownWindows.h"

namespace {

void Record(HWND window) {
  const std::wstring name = e2e::kShownWindowsPrefix + std::to_wstring(GetCurrentThreadId());
  const toolkit::KernelHandle mapping(OpenFileMappingW(FILE_MAP_WRITE, FALSE, name.c_str()));
  if (!mapping) return;
  auto* record = static_cast<e2e::ShownWindowsRecord*>(
      MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(e2e::ShownWindowsRecord)));
  if (!record) return;
  const LONG index = record->count;
  if (index < static_cast<LONG>(std::size(record->shown))) {
    e2e::ShownWindow& shown = record->shown[index];
    shown.window = static_cast<ULONG>(reinterpret_cast<ULONG_PTR>(window));
    GetWindowRect(window, &shown.bounds);
    InterlockedExchange(&record->count, index + 1);
  }
  UnmapViewOfFile(record);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK RecordShownWindow(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // Sent once the window has been shown, before anything else runs on its thread.
  if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED &&
      (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW) &&
      GetAncestor(call->hwnd, GA_PARENT) == GetDesktopWindow()) {
    Record(call->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
