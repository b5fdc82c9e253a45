/*
 * Turns text, keys and clicks into INPUT records and hands each gesture to SendInput as one batch.
 * Mouse positions go from screen pixels through Absolute and Normalised, and a click first waits
 * for the cursor to arrive. WaitUntilInputHandled uses the typing functions themselves to tell
 * when earlier keys have been processed.
 */
#include "Input.h"

#include <string>
#include <vector>

#include "DriverError.h"
#include "FindWindows.h"
#include "Focus.h"
#include "Text.h"
#include "Wait.h"
#include "WindowInfo.h"

namespace e2e {
namespace {

// SendInput returns how many events it inserted; fewer than asked counts as failure.
void Send(std::vector<INPUT>& inputs) {
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size()) ThrowLastError("SendInput sent " + std::to_string(sent) + " of " + std::to_string(inputs.size()));
}

// These keys share scan codes with the numeric keypad or with the left Ctrl and Alt; the extended
// flag tells them apart.
bool IsExtendedKey(WORD key) {
  switch (key) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RCONTROL: case VK_RMENU:
      return true;
    default:
      return false;
  }
}

INPUT Key(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

INPUT Mouse(DWORD flags, LONG x = 0, LONG y = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = x;
  input.mi.dy = y;
  input.mi.dwFlags = flags;
  return input;
}

// Absolute mouse coordinates run from 0 to 65535 over the virtual screen; the system takes
// pixel = coordinate * extent / 65536, rounded down, so round up here.
LONG Normalised(LONG value, int origin, int extent) {
  // With origin 0 and extent 1920, pixel 100 gives 3414, which the system turns back into 100
  // (100.02 rounded down); 3413 would land on 99. The product is 64-bit because 65536 times a
  // pixel above 32767 overflows a LONG.
  return static_cast<LONG>((static_cast<long long>(value - origin) * 65536 + extent - 1) / extent);
}

}  // namespace

void TypeText(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (wchar_t unit : text) {
    for (bool down : {true, false}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      // For KEYEVENTF_UNICODE the character goes in wScan and wVk stays 0. A character outside the
      // BMP is sent as its two surrogates, one after the other.
      input.ki.wScan = unit;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
      inputs.push_back(input);
    }
  }
  if (!inputs.empty()) Send(inputs);
}

void PressKey(WORD virtualKey, unsigned modifiers) {
  static constexpr struct {
    Modifier modifier;
    WORD key;
  } kModifierKeys[] = {{kCtrl, VK_CONTROL}, {kShift, VK_SHIFT}, {kAlt, VK_MENU}};
  std::vector<INPUT> inputs;
  for (const auto& held : kModifierKeys) {
    if (modifiers & held.modifier) inputs.push_back(Key(held.key, true));
  }
  inputs.push_back(Key(virtualKey, true));
  inputs.push_back(Key(virtualKey, false));
  // Released in the reverse order of pressing: kShift | kCtrl with Return gives Ctrl down, Shift
  // down, Return down and up, Shift up, Ctrl up.
  for (auto held = std::rbegin(kModifierKeys); held != std::rend(kModifierKeys); ++held) {
    if (modifiers & held->modifier) inputs.push_back(Key(held->key, false));
  }
  Send(inputs);
}

namespace {

// VIRTUALDESK spreads the coordinates over all monitors, matching the virtual screen's metrics
// used in Absolute.
constexpr DWORD kAt = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;

// The point in SendInput's absolute coordinates of the virtual screen.
POINT Absolute(POINT point) {
  // The origin is negative when a monitor lies left of or above the primary one.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  return POINT{Normalised(point.x, left, width), Normalised(point.y, top, height)};
}

}  // namespace

void MoveMouseTo(POINT point) {
  const POINT at = Absolute(point);
  // Under Wine on Xvfb a late motion event of the X pointer can move the cursor back: wait until
  // it rests on the point, and give the button events the point as well.
  std::vector<INPUT> move = {Mouse(kAt, at.x, at.y)};
  Send(move);
  WaitUntil(
      [&] {
        POINT cursor{};
        GetCursorPos(&cursor);
        // Compares exact pixels, which relies on Normalised's rounding. Each failed check sends
        // the move again.
        if (cursor.x == point.x && cursor.y == point.y) return true;
        Send(move);
        return false;
      },
      "the mouse cursor at " + std::to_string(point.x) + "," + std::to_string(point.y));
}

void ClickAt(POINT point) {
  MoveMouseTo(point);
  const POINT at = Absolute(point);
  std::vector<INPUT> click = {Mouse(kAt | MOUSEEVENTF_LEFTDOWN, at.x, at.y), Mouse(kAt | MOUSEEVENTF_LEFTUP, at.x, at.y)};
  Send(click);
}

void Click(HWND window) { ClickAt(Centre(WindowRect(window))); }

void WaitUntilInputHandled(HWND edit, Milliseconds timeout) {
  const auto describe = [&](const char* what) {
    // what is captured by value because the returned function outlives describe's parameter. The
    // text is built when that function is called, so it shows the state at that moment.
    return [&, what] {
      const HWND focus = FocusOf(ThreadOf(edit));
      return std::string(what) + " in " + Describe(edit) + " (it holds " + Quoted(EditText(edit)) +
             ")\n  its thread's focus: " + (focus ? Describe(focus) : "none") +
             "\n  the process has:" + DescribeWindowsOf(ProcessOf(edit));
    };
  };
  TypeText(L"~");
  std::wstring marked;
  // The caret must be at the end of the text, as the marker is looked for in the last place.
  // marked keeps the whole text seen, for example "abc~", and the second wait expects "abc".
  WaitUntil([&] { return !(marked = EditText(edit)).empty() && marked.back() == L'~'; },
            describe("the marker \"~\" typed after the keys"), timeout);
  PressKey(VK_BACK);
  WaitUntil([&] { return EditText(edit) == marked.substr(0, marked.size() - 1); },
            describe("the marker \"~\" taken out again"), timeout);
}

void PostClick(HWND button) {
  // Success means only that the message was queued; the caller has to wait for the click's effect.
  if (!PostMessageW(button, BM_CLICK, 0, 0)) ThrowLastError("cannot post BM_CLICK to " + Describe(button));
}

}  // namespace e2e
