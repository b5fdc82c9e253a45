// The system's message boxes (class "#32770"): read them and answer them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Wait.h"

namespace e2e {

struct DialogButton {
  int id = 0;          // IDOK, IDCANCEL, IDYES, ...
  std::wstring text;   // as shown, mnemonic marks included: "はい(&Y)"
  HWND window = nullptr;
};

struct MessageBoxContent {
  std::wstring caption;
  std::wstring text;                  // the message (the Static with id 0xFFFF)
  std::vector<DialogButton> buttons;  // the visible ones, in the system's order
  bool hasIcon = false;               // see IconLabel; ShownIcon (SystemIcons.h) tells which
  std::vector<std::wstring> ButtonTexts() const;
};

// A visible message box of the process, or nullptr.
HWND FindMessageBox(DWORD processId);
HWND WaitMessageBox(DWORD processId, Milliseconds timeout = kDefaultTimeout);
MessageBoxContent ReadMessageBox(HWND box);
// The visible Static that shows the box's icon, or nullptr.
HWND IconLabel(HWND box);

// Posts BM_CLICK to the button with that text (or id), then waits until the box has closed.
void PressButton(HWND box, const std::wstring& text, Milliseconds timeout = kDefaultTimeout);
void PressButton(HWND box, int id, Milliseconds timeout = kDefaultTimeout);

}  // namespace e2e
