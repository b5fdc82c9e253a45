// The font that a control of another process draws its text in (its WM_GETFONT), read inside that
// process by a hook of the tests' (ControlFontsHook.cpp) on the control's thread: a font handle
// means nothing outside its process, and Wine answers WM_GETFONT from another process with none.
#pragma once

#include <windows.h>

#include "support/Owners.h"
#include "toolkit/Raii.h"

namespace e2e {

// Between the hook and the driver: the message that asks (wParam: the asking process's id), and
// the shared memory, named by that id, where the answer goes.
inline constexpr wchar_t kFontQueryMessage[] = L"mildan-tests.ControlFont";
inline constexpr wchar_t kFontAnswerPrefix[] = L"Local\\mildan-tests.ControlFont.";
struct FontAnswer {
  BOOL found;
  LOGFONTW font;
};
inline void ReleaseFontAnswer(FontAnswer* view) { UnmapViewOfFile(view); }
using FontAnswerView = toolkit::Unique<FontAnswer*, ReleaseFontAnswer>;
inline void ReleaseHook(HHOOK hook) { UnhookWindowsHookEx(hook); }
using HookHandle = toolkit::Unique<HHOOK, ReleaseHook>;

class ControlFonts {
 public:
  // Hooks the GUI thread that the window belongs to, until destroyed.
  explicit ControlFonts(HWND anyWindowOfTheThread);

  // DriverError when the control has no font of its own.
  LOGFONTW FontOf(HWND control) const;

 private:
  toolkit::KernelHandle mapping_;
  FontAnswerView answer_;
  testing_support::ModuleHandle module_;
  HookHandle hook_;  // released first
};

}  // namespace e2e
