/*
 * Reads the state of windows, which may belong to another process, through plain system queries
 * and, for edit boxes, through messages sent with a time limit. The message-based readers share
 * one sending helper, and failures are thrown with a description of the window concerned. That
 * description is built from calls that do not throw for a missing class name or rectangle, so it
 * can be used while an error is being reported.
 */
#include "WindowInfo.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "DriverError.h"
#include "Text.h"

namespace e2e {
namespace {

constexpr UINT kSendTimeoutMs = 5000;

// The message's own result comes back through result, while the call's return value only says
// whether it was answered in time. A hung or silent window therefore raises an error and is not
// mistaken for an answer of 0.
LRESULT SendChecked(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* what) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, kSendTimeoutMs,
                           &result)) {
    ThrowLastError(std::string(what) + " of " + Describe(window));
  }
  return static_cast<LRESULT>(result);
}

}  // namespace

std::wstring ClassName(HWND window) {
  wchar_t name[256];
  const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
  if (length == 0) ThrowLastError("no class name for window " + std::to_string(reinterpret_cast<uintptr_t>(window)));
  return std::wstring(name, static_cast<size_t>(length));
}

std::wstring Caption(HWND window) {
  // The spare 64 characters hold the terminator and leave room for a caption that grows between
  // the two calls.
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(window)) + 64);
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return std::wstring(text.data(), static_cast<size_t>(length));
}

std::wstring EditText(HWND edit) {
  const auto length = static_cast<size_t>(SendChecked(edit, WM_GETTEXTLENGTH, 0, 0, "WM_GETTEXTLENGTH"));
  // WM_GETTEXT counts the terminator in the buffer size, but not in the number of characters it
  // returns.
  std::vector<wchar_t> text(length + 1);
  const auto copied = static_cast<size_t>(SendChecked(edit, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                                      reinterpret_cast<LPARAM>(text.data()), "WM_GETTEXT"));
  return std::wstring(text.data(), std::min(copied, length));
}

Selection EditSelection(HWND edit) {
  const auto packed = static_cast<DWORD>(SendChecked(edit, EM_GETSEL, 0, 0, "EM_GETSEL"));
  // The answer packs two 16-bit positions, start in the low half: 0x00030000 is start 0, end 3.
  return {LOWORD(packed), HIWORD(packed)};
}

RECT WindowRect(HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) ThrowLastError("GetWindowRect of " + Describe(window));
  return rect;
}

RECT ClientRectOnScreen(HWND window) {
  RECT rect{};
  if (!GetClientRect(window, &rect)) ThrowLastError("GetClientRect of " + Describe(window));
  // A RECT is laid out as two POINTs, so both corners are mapped in one call; the null target
  // means the screen.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }
LONG_PTR ExStyle(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE); }
HWND Owner(HWND window) { return GetWindow(window, GW_OWNER); }

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

DWORD ThreadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

std::string Describe(HWND window) {
  char handle[32];
  std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(window));
  // Checked first, as a destroyed window has only its handle value left to report.
  if (!IsWindow(window)) return std::string("window ") + handle + " (gone)";
  wchar_t name[256];
  const int nameLength = GetClassNameW(window, name, static_cast<int>(std::size(name)));
  RECT rect{};
  GetWindowRect(window, &rect);
  char state[160];
  std::snprintf(state, sizeof state, " pid %lu %s %s (%ld,%ld)-(%ld,%ld)", ProcessOf(window),
                IsWindowVisible(window) ? "visible" : "hidden", IsWindowEnabled(window) ? "enabled" : "disabled",
                rect.left, rect.top, rect.right, rect.bottom);
  std::string text = "window ";
  text.append(handle).append(" class ").append(Quoted(std::wstring_view(name, std::max(nameLength, 0))));
  return text.append(" caption ").append(Quoted(Caption(window))).append(state);
}

}  // namespace e2e
