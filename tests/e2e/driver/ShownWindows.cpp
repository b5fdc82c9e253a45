#include "ShownWindows.h"

#include <string>

#include "DriverError.h"
#include "Wait.h"
#include "WindowInfo.h"

namespace e2e {

ShownWindows::ShownWindows(DWORD threadId) {
  const std::wstring name = kShownWindowsPrefix + std::to_wstring(threadId);
  mapping_.Reset(
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(ShownWindowsRecord), name.c_str()));
  if (!mapping_) ThrowLastError("cannot make the shared memory for the shown windows");
  record_.Reset(
      static_cast<ShownWindowsRecord*>(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, sizeof(ShownWindowsRecord))));
  if (!record_) ThrowLastError("cannot map the shared memory for the shown windows");
  module_.Reset(LoadLibraryW(SHOWN_WINDOWS_HOOK_DLL));
  if (!module_) ThrowLastError("cannot load the shown windows' hook");
  // Through a pointer to a function of no arguments, the type of any exported function.
  const auto hook =
      reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(GetProcAddress(module_.Get(), "RecordShownWindow")));
  if (!hook) ThrowLastError("the shown windows' hook has none");
  hook_.Reset(SetWindowsHookExW(WH_CALLWNDPROC, hook, module_.Get(), threadId));
  if (!hook_) ThrowLastError("SetWindowsHookExW");
}

RECT ShownWindows::BoundsWhenShown(HWND window) const {
  const ShownWindowsRecord& record = *record_.Get();
  const auto value = static_cast<ULONG>(reinterpret_cast<ULONG_PTR>(window));
  RECT bounds{};
  WaitUntil(
      [&] {
        const LONG count = InterlockedCompareExchange(const_cast<LONG*>(&record.count), 0, 0);
        for (LONG i = 0; i < count; ++i) {
          if (record.shown[i].window == value) {
            bounds = record.shown[i].bounds;
            return true;
          }
        }
        return false;
      },
      [&] { return "the hook to record " + Describe(window) + " as it was shown"; });
  return bounds;
}

}  // namespace e2e
