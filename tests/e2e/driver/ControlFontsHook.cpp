// A hook of the tests', loaded by the system into the program whose thread a test hooks
// (ControlFonts.h): asked for a control's font, it reads it there, in the control's own process.
#include <windows.h>

#include <string>

#include "ControlFonts.h"

namespace {

void Answer(HWND control, DWORD askingProcess) {
  const std::wstring name = e2e::kFontAnswerPrefix + std::to_wstring(askingProcess);
  const toolkit::KernelHandle mapping(OpenFileMappingW(FILE_MAP_WRITE, FALSE, name.c_str()));
  if (!mapping) return;
  const e2e::FontAnswerView answer(
      static_cast<e2e::FontAnswer*>(MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(e2e::FontAnswer))));
  if (!answer) return;
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW described{};
  answer.Get()->found = font && GetObjectW(font, sizeof described, &described) == sizeof described;
  answer.Get()->font = described;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ReportControlFont(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == RegisterWindowMessageW(e2e::kFontQueryMessage)) {
    Answer(call->hwnd, static_cast<DWORD>(call->wParam));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
