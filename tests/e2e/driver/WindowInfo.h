// What a test reads from a window, usually one of another process.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

std::wstring ClassName(HWND window);
// The window's own text, kept by the system (no message to its process, so never blocks):
// captions, and the texts of buttons and labels.
std::wstring Caption(HWND window);
// WM_GETTEXT, for an edit box, whose text its control keeps itself. Under Wine this reads a
// password box of another process too.
std::wstring EditText(HWND edit);

struct Selection {
  DWORD start = 0;
  DWORD end = 0;
  bool operator==(const Selection&) const = default;
};
Selection EditSelection(HWND edit);  // EM_GETSEL

RECT WindowRect(HWND window);          // on the screen, frame included
RECT ClientRectOnScreen(HWND window);  // the client area, on the screen
POINT Centre(const RECT& rect);
LONG_PTR Style(HWND window);
LONG_PTR ExStyle(HWND window);
HWND Owner(HWND window);  // GetWindow(GW_OWNER)
DWORD ProcessOf(HWND window);
DWORD ThreadOf(HWND window);

// One line for failure messages: handle, class, caption, process, state, rectangle.
std::string Describe(HWND window);

}  // namespace e2e
