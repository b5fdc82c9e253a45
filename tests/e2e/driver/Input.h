// Real input through SendInput: it reaches whatever window has the focus, as a user's would.
#pragma once

#include <windows.h>

#include <string_view>

#include "Wait.h"

namespace e2e {

enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// Each UTF-16 unit as a KEYEVENTF_UNICODE press, so any text (Japanese too) arrives as typed.
void TypeText(std::wstring_view text);
// The key pressed and released while the modifiers are held: PressKey(VK_RETURN, kShift | kCtrl).
void PressKey(WORD virtualKey, unsigned modifiers = kNoModifier);
// The real mouse moved to a point of the screen, waited for until the cursor rests on it.
void MoveMouseTo(POINT screenPoint);
// A left click with the real mouse at a point of the screen, or at a window's centre.
void ClickAt(POINT screenPoint);
void Click(HWND window);
// Input is handled in order, so a character typed after some keys shows in an edit box only once
// those keys have been handled: for tests that a key did nothing. Types "~" into the edit box
// (which must have the focus), waits for it, and takes it out again with Backspace; a selection
// in the box is lost. Times out when the focus is no longer there (a key opened a window).
void WaitUntilInputHandled(HWND edit, Milliseconds timeout = kDefaultTimeout);
// BM_CLICK, posted: a click handler that opens a modal box would block a sent one.
void PostClick(HWND button);

}  // namespace e2e
