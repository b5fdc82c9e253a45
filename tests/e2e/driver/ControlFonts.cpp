/*
 * Reads the font of a control in another process by having a hook run there. The constructor
 * creates shared memory named after the driver's process id, then loads the hook DLL and hooks the
 * thread of the given window. FontOf sends the control a registered message; the hook, running on
 * the control's thread, opens the memory by that name and writes the font there before the send
 * returns. Both sides share one answer, so it is cleared before each question and copied out
 * afterwards.
 */
#include "ControlFonts.h"

#include <string>

#include "DriverError.h"
#include "WindowInfo.h"

namespace e2e {

ControlFonts::ControlFonts(HWND anyWindowOfTheThread) {
  const std::wstring name = kFontAnswerPrefix + std::to_wstring(GetCurrentProcessId());
  mapping_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(FontAnswer), name.c_str()));
  if (!mapping_) ThrowLastError("cannot make the shared memory for the controls' fonts");
  answer_.Reset(static_cast<FontAnswer*>(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, sizeof(FontAnswer))));
  if (!answer_) ThrowLastError("cannot map the shared memory for the controls' fonts");
  module_.Reset(LoadLibraryW(CONTROL_FONTS_HOOK_DLL));
  if (!module_) ThrowLastError("cannot load the controls' fonts hook");
  // Through a pointer to a function of no arguments, the type of any exported function.
  const auto hook = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_.Get(), "ReportControlFont")));
  if (!hook) ThrowLastError("the controls' fonts hook has none");
  // Passing the module makes the system load the DLL into the hooked thread's process.
  // WH_CALLWNDPROC sees sent messages, not posted ones, so FontOf has to send its question.
  hook_.Reset(SetWindowsHookExW(WH_CALLWNDPROC, hook, module_.Get(), ThreadOf(anyWindowOfTheThread)));
  if (!hook_) ThrowLastError("SetWindowsHookExW");
}

LOGFONTW ControlFonts::FontOf(HWND control) const {
  FontAnswer& answer = *answer_.Get();
  // Clears found, so an answer left by an earlier control cannot pass for this one's when the hook
  // writes nothing.
  answer = FontAnswer{};
  DWORD_PTR result = 0;
  // The result is ignored because the answer comes through the shared memory. A hung or silent
  // thread ends the call with an error after at most 5000 ms.
  if (!SendMessageTimeoutW(control, RegisterWindowMessageW(kFontQueryMessage), GetCurrentProcessId(), 0,
                           SMTO_ABORTIFHUNG, 5000, &result)) {
    ThrowLastError("no answer to the font query from " + Describe(control));
  }
  if (!answer.found) throw DriverError("no font of its own: " + Describe(control));
  return answer.font;
}

}  // namespace e2e
