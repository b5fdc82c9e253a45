// What each event does to the desktop: real keys and clicks, and what the shell, the system and
// other programs do.
#include <iterator>
#include <string>

#include "Outside.h"
#include "World.h"
#include "LockSteps.h"
#include "support/DisplaySize.h"

namespace monkey {
namespace {

using namespace e2e;

// A small text from the event's number, so that a stream spells the same text every time.
std::wstring TextFrom(unsigned arg, wchar_t first, unsigned range, unsigned maxLength) {
  std::wstring text;
  unsigned state = arg * 2654435761u + 1;
  for (unsigned n = 1 + arg % maxLength; n > 0; --n) {
    state = state * 1103515245u + 12345u;
    text += static_cast<wchar_t>(first + (state >> 16) % range);
  }
  return text;
}

template <typename List>
auto Pick(const List& list, unsigned arg) {
  return list.empty() ? typename List::value_type{} : list[arg % list.size()];
}

std::vector<HWND> VisibleButtons(const MildanWindows& windows) {
  std::vector<HWND> buttons;
  for (HWND window : windows.usable) {
    for (HWND button : ChildWindows(window, {.className = L"Button", .visible = true})) buttons.push_back(button);
  }
  return buttons;
}

// Where the close box of a captioned window is drawn.
POINT CloseBoxOf(HWND window) {
  const RECT r = WindowRect(window);
  const int frame = GetSystemMetrics(SM_CXFIXEDFRAME);
  return {r.right - frame - GetSystemMetrics(SM_CXSIZE) / 2, r.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2};
}

// A click the user can make: the cursor goes nowhere but on a display (a dialog can be partly
// off it after a display change). Anywhere else the click could not be sent.
bool ClickOnDisplay(POINT point) {
  if (!MonitorFromPoint(point, MONITOR_DEFAULTTONULL)) return false;
  ClickAt(point);
  return true;
}

bool SetDisplaySize(unsigned arg) {
  static constexpr SIZE kSizes[] = {{640, 480}, {800, 600}, {1024, 768}};
  return testing_support::SetDisplaySize(kSizes[arg % std::size(kSizes)]);
}

void TakeForeground(World& world) {
  if (!world.other || !IsWindow(world.other.Get())) {
    world.other.Reset(CreateWindowExW(0, L"Static", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                                      200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  }
  SetForegroundWindow(world.other.Get());
}

bool SecondStart(World& world) {
  const std::wstring exe = Wide(world.run.ExePath()), folder = Wide(world.run.Folder());
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  world.secondStarts.emplace_back(started.hProcess);
  return true;
}

// Replies to every window, as the system asks each program in turn; then another program says no.
void SessionEndCancelled(const MildanWindows& windows) {
  for (UINT message : {WM_QUERYENDSESSION, WM_ENDSESSION}) {
    for (const SeenWindow& window : windows.all) {
      const WPARAM wParam = message == WM_ENDSESSION ? FALSE : 0;
      SendMessageTimeoutW(window.handle, message, wParam, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 2000, nullptr);
    }
  }
}

// Settings files that another program (or the user in an editor) could leave.
bool ReplaceIni(World& world, unsigned arg) {
  const std::string contents[] = {
      lock_steps::IniWith(lock_steps::kPasswordVerifier),
      "[Setting]\r\nPassword=password\r\n",
      lock_steps::IniWith(lock_steps::kPasswordVerifier + " "),
      "",
  };
  const unsigned which = arg % std::size(contents);
  const std::string next = world.run.IniPath() + ".new";
  testing_support::WriteBytes(next, contents[which]);
  // Whole or not at all, as an editor saves.
  if (!MoveFileExW(Wide(next).c_str(), Wide(world.run.IniPath()).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(Wide(next).c_str());
    return false;
  }
  world.ini = contents[which];
  if (which == 2) world.damagedExplained = true;
  return true;
}

bool HoldIni(World& world, bool exclusive) {
  world.held.Reset();
  const HANDLE file = CreateFileW(Wide(world.run.IniPath()).c_str(), GENERIC_READ, exclusive ? 0 : FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  world.held.Reset(file);
  world.heldExclusive = exclusive;
  world.writeErrorExplained = true;
  if (exclusive) world.readErrorExplained = true;
  return true;
}

void Enter(const wchar_t* text) {
  TypeText(text);
  PressKey(VK_RETURN);
}

}  // namespace

bool Apply(World& world, const Event& event) {
  const MildanWindows& windows = world.windows;
  const unsigned arg = event.arg;
  world.switchedToMildan = false;
  switch (event.kind) {
    case Kind::kTypeAscii: TypeText(TextFrom(arg, L' ', 95, 12)); return true;
    case Kind::kTypeKana: TypeText(TextFrom(arg, L'\u3041', 83, 6)); return true;
    case Kind::kTypeLong: TypeText(std::wstring(300 + arg % 50, L'x')); return true;
    case Kind::kClearBox:
      PressKey(VK_HOME);
      PressKey(VK_END, kShift);
      PressKey(VK_DELETE);
      return true;
    case Kind::kEnter: PressKey(VK_RETURN); return true;
    case Kind::kShiftEnter: PressKey(VK_RETURN, kShift); return true;
    case Kind::kCtrlEnter: PressKey(VK_RETURN, kCtrl); return true;
    case Kind::kAltEnter: PressKey(VK_RETURN, kAlt); return true;
    case Kind::kEsc: PressKey(VK_ESCAPE); return true;
    case Kind::kTab: PressKey(VK_TAB); return true;
    case Kind::kAltF4: PressKey(VK_F4, kAlt); return true;
    case Kind::kCtrlC: PressKey('C', kCtrl); return true;
    case Kind::kCtrlX: PressKey('X', kCtrl); return true;
    case Kind::kCtrlV: PressKey('V', kCtrl); return true;
    case Kind::kClickButton: {
      HWND button = Pick(VisibleButtons(windows), arg);
      return button && ClickOnDisplay(Centre(WindowRect(button)));
    }
    case Kind::kClickCloseBox: {
      HWND window = Pick(windows.usable, arg);
      return window && ClickOnDisplay(CloseBoxOf(window));
    }
    case Kind::kCloseWindow: {
      std::vector<SeenWindow> forms;
      for (const SeenWindow& w : windows.all) {
        if (w.handle != windows.application) forms.push_back(w);
      }
      const SeenWindow window = Pick(forms, arg);
      if (!window.handle || !PostMessageW(window.handle, WM_CLOSE, 0, 0)) return false;
      // Closing the main form is how the application ends, as a close request to its window does.
      if (window.className == L"TForm1") world.closeRequested = true;
      return true;
    }
    case Kind::kCloseApplication:
      if (!windows.application || !PostMessageW(windows.application, WM_CLOSE, 0, 0)) return false;
      world.closeRequested = true;
      return true;
    case Kind::kDisplaySize: return SetDisplaySize(arg);
    case Kind::kTaskbarCreated:
      // As a restarted shell announces itself: to every top-level window, not waiting for replies.
      ShowTaskbar();
      return SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    case Kind::kTaskbarShown: ShowTaskbar(); return true;
    case Kind::kOtherWindowInFront: TakeForeground(world); return true;
    case Kind::kSwitchToMildan:
      // What Alt+Tab and the task list do: activate the entry's window.
      if (!windows.application) return false;
      SetForegroundWindow(windows.application);
      world.switchedToMildan = true;
      return true;
    case Kind::kSecondStart: return SecondStart(world);
    case Kind::kMinimiseApplication:
      // The entry's system menu, or Win+M, as the application's window gets it.
      return windows.application && PostMessageW(windows.application, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    case Kind::kMinimiseWindow:
    case Kind::kRestore: {
      // Another program at one of mildan's windows.
      std::vector<HWND> targets = windows.covers;
      targets.insert(targets.end(), windows.usable.begin(), windows.usable.end());
      if (event.kind == Kind::kRestore && arg % 2 == 0) {
        return windows.application && PostMessageW(windows.application, WM_SYSCOMMAND, SC_RESTORE, 0);
      }
      HWND window = Pick(targets, arg / 2);
      return window && ShowWindowAsync(window, event.kind == Kind::kRestore ? SW_RESTORE : SW_MINIMIZE);
    }
    case Kind::kSessionEndCancelled: SessionEndCancelled(windows); return true;
    case Kind::kIniReplaced: return ReplaceIni(world, arg);
    case Kind::kIniDeleted:
      if (!DeleteFileW(Wide(world.run.IniPath()).c_str())) return false;
      world.ini.reset();
      return true;
    case Kind::kIniHeldShared: return HoldIni(world, false);
    case Kind::kIniHeldExclusive: return HoldIni(world, true);
    case Kind::kIniReleased:
      if (!world.held) return false;
      world.held.Reset();
      return true;
    case Kind::kRightPassword: Enter(L"password"); return true;
    case Kind::kMasterCode: Enter(L"736041"); return true;
  }
  return false;
}

}  // namespace monkey
