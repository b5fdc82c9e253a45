// What each event does to the desktop: real keys and clicks, and what the shell, the system and
// other programs do.
#include <algorithm>
#include <iterator>
#include <string>

#include "Outside.h"
#include "World.h"
#include "LockSteps.h"
#include "support/DisplaySize.h"

namespace monkey {
namespace {

using namespace e2e;

constexpr unsigned kStartMs = 15000;   // a fresh start on a loaded machine
constexpr unsigned kHandledMs = 20000;  // a new password's verifier is made on the GUI thread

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

// The usable windows of the lock and of the settings, the lock's first.
std::vector<HWND> UsableWindows(const World& world) {
  std::vector<HWND> usable = world.windows.usable;
  usable.insert(usable.end(), world.settingsWindows.usable.begin(), world.settingsWindows.usable.end());
  return usable;
}

std::vector<HWND> VisibleChildren(const World& world, const wchar_t* className) {
  std::vector<HWND> children;
  for (HWND window : UsableWindows(world)) {
    for (HWND child : ChildWindows(window, {.className = className, .visible = true})) children.push_back(child);
  }
  return children;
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

// A start of the installation's mildan.exe that must end at once: the lock runs.
void StartAnother(World& world) {
  const std::wstring exe = world.Folder() + L"mildan.exe";
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, world.Folder().c_str(),
                      &startup, &started)) {
    ThrowLastError("cannot start " + Utf8(exe));
  }
  CloseHandle(started.hThread);
  world.secondStarts.emplace_back(started.hProcess);
}

// Until the program started shows a window (or a box), or ends: what it read at its start is what
// the monkey knew the file to hold.
void WaitUntilShown(const Program& program, std::initializer_list<const wchar_t*> classes) {
  const ULONGLONG until = GetTickCount64() + kStartMs;
  while (program.Running() && GetTickCount64() < until) {
    for (const wchar_t* name : classes) {
      if (!TopLevelWindows({.processId = program.ProcessId(), .className = name, .visible = true}).empty()) return;
    }
    Idle(10);
  }
}

// With no lock running, a start is the lock; else a second one, which must end at once.
void StartLockOrSecond(World& world) {
  if (world.LockRunning()) {
    StartAnother(world);
    return;
  }
  world.StartLock();
  world.startedNow = true;
  WaitUntilShown(*world.lock->program, {L"TForm1", L"TInputForm", L"#32770"});
}

// Replies to every window, as the system asks each program in turn; then another program says no.
void SessionEndCancelled(const World& world) {
  for (UINT message : {WM_QUERYENDSESSION, WM_ENDSESSION}) {
    for (const MildanWindows* windows : {&world.windows, &world.settingsWindows}) {
      for (const SeenWindow& window : windows->all) {
        const WPARAM wParam = message == WM_ENDSESSION ? FALSE : 0;
        SendMessageTimeoutW(window.handle, message, wParam, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 2000, nullptr);
      }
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
      // Comments, unknown keys and sections, which every write must keep byte for byte.
      "; mildan\r\n[Setting]\r\nUnknown = kept  \r\nPassword=\xA2" + lock_steps::kPasswordVerifier +
          "\xA3\r\n\r\n[Other]\r\nKey=\xA2value\xA3\r\nPassword=other\r\n",
  };
  const unsigned which = arg % std::size(contents);
  const std::wstring next = world.IniPath() + L".new";
  testing_support::WriteBytes(next, contents[which]);
  // Whole or not at all, as an editor saves.
  if (!MoveFileExW(next.c_str(), world.IniPath().c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(next.c_str());
    return false;
  }
  world.ini = contents[which];
  if (which == 2) world.damagedExplained = true;
  return true;
}

bool HoldIni(World& world, bool exclusive) {
  if (world.held) world.ReleaseIni();
  const HANDLE file = CreateFileW(world.IniPath().c_str(), GENERIC_READ, exclusive ? 0 : FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  world.held.Reset(file);
  world.heldExclusive = exclusive;
  world.writeErrorExplained = true;
  if (exclusive) world.readErrorExplained = true;
  return true;
}

// A control's answer; the program may be busy a while (a verifier), but not hung.
LRESULT Answer(HWND control, UINT message) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(control, message, 0, 0, SMTO_ABORTIFHUNG, kHandledMs, &result)) {
    ThrowLastError("no answer from " + e2e::Describe(control));
  }
  return static_cast<LRESULT>(result);
}

// The settings' secret box that keys typed now reach, if it is one: the focus of the foreground.
BoxKnowledge* BoxTyped(World& world, HWND* box = nullptr) {
  if (!world.SettingsRunning()) return nullptr;
  const HWND focus = FocusOf(ThreadOf(GetForegroundWindow()));
  const auto found = world.settings->boxes.find(focus);
  if (found == world.settings->boxes.end() || !IsWindowEnabled(focus)) return nullptr;
  if (box) *box = focus;
  return &found->second;
}

// Text replacing the box's selection, as much as its limit lets in.
void Insert(BoxKnowledge& knowledge, HWND box, std::wstring text) {
  const Selection selection = EditSelection(box);
  const auto limit = static_cast<std::size_t>(Answer(box, EM_GETLIMITTEXT));
  const std::size_t start = std::min<std::size_t>(selection.start, knowledge.text.size());
  const std::size_t end = std::clamp<std::size_t>(selection.end, start, knowledge.text.size());
  const std::size_t kept = knowledge.text.size() - (end - start);
  text.resize(std::min(text.size(), limit > kept ? limit - kept : 0));
  knowledge.text.replace(start, end - start, text);
}

bool Usable(HWND window) { return window && IsWindowVisible(window) && IsWindowEnabled(window); }

// The settings' check and dialog as an Enter or an OK would find them now.
void NoteSettings(World& world) {
  if (!world.SettingsRunning()) return;
  SettingsRun& settings = *world.settings;
  const auto known = [&](HWND box) -> std::optional<std::wstring> {
    const auto found = settings.boxes.find(box);
    if (found == settings.boxes.end() || !found->second.known) return std::nullopt;
    return found->second.text;
  };
  if (Usable(settings.checkForm)) settings.checkEntries.push_back(known(settings.checkBox));
  if (!Usable(settings.dialogForm) || settings.dialogBoxes.size() != 4) return;
  const auto checked = [](HWND button) { return Answer(button, BM_GETCHECK) == BST_CHECKED; };
  DialogChoices choices;
  choices.password = known(settings.dialogBoxes[0]);
  choices.passwordAgain = known(settings.dialogBoxes[1]);
  choices.masterCode = known(settings.dialogBoxes[2]);
  choices.masterCodeAgain = known(settings.dialogBoxes[3]);
  choices.masterCodeChoice = checked(settings.newMasterCode)  ? DialogChoices::MasterCode::kNew
                             : checked(settings.noMasterCode) ? DialogChoices::MasterCode::kNone
                                                              : DialogChoices::MasterCode::kKeep;
  choices.allDisplays = checked(settings.allDisplays);
  settings.dialog = choices;
}

// The text typed, as the monkey knows it went into the box with the focus.
void Type(World& world, const std::wstring& text) {
  HWND box = nullptr;
  if (BoxKnowledge* knowledge = BoxTyped(world, &box)) Insert(*knowledge, box, text);
  TypeText(text);
}

void Enter(World& world, const std::wstring& text) {
  Type(world, text);
  NoteSettings(world);
  PressKey(VK_RETURN);
}

// The settings started; a user who knows an entry that opens them (enter) types it once the
// check's box has the keyboard.
void StartSettingsOrSecond(World& world, bool enter) {
  world.startedNow = true;
  if (world.SettingsRunning()) {
    // Started again, they come to the front with the keyboard, as a user who starts them expects.
    world.secondSettings.push_back(std::make_unique<Program>(world.Folder() + L"mildan.exe", world.Folder(), L"/settings"));
    world.settings->minimised = false;
    world.switched = World::Switched::kSettings;
    return;
  }
  world.StartSettings();
  SettingsRun& settings = *world.settings;
  WaitUntilShown(*settings.program, {L"TSettingsPasswordForm", L"#32770"});
  if (!enter || settings.entries.right.empty()) return;
  const std::vector<HWND> checks =
      TopLevelWindows({.processId = settings.program->ProcessId(), .className = L"TSettingsPasswordForm", .visible = true});
  if (checks.empty()) return;  // a report came first
  const std::vector<HWND> boxes = ChildWindows(checks.front(), {.className = L"Edit"});
  if (boxes.size() != 1) return;
  settings.checkForm = checks.front();
  settings.checkBox = boxes.front();
  settings.boxes[settings.checkBox] = {};
  const ULONGLONG until = GetTickCount64() + kStartMs;
  while (!(FocusOf(settings.program->MainThreadId()) == settings.checkBox && GetForegroundWindow() == settings.checkForm)) {
    if (GetTickCount64() >= until || !settings.program->Running()) return;
    Idle(10);
  }
  Enter(world, Wide(settings.entries.right.front()));
}

// The settings' forms and what the monkey follows in them, found once; then each box as it shows:
// emptied (the program empties a box after a refusal), or holding another length than typed.
void FollowSettings(World& world) {
  if (!world.SettingsRunning()) return;
  SettingsRun& settings = *world.settings;
  for (const SeenWindow& window : world.settingsWindows.all) {
    if (!settings.checkForm && window.className == L"TSettingsPasswordForm") {
      const std::vector<HWND> boxes = ChildWindows(window.handle, {.className = L"Edit"});
      if (boxes.size() != 1) continue;
      settings.checkForm = window.handle;
      settings.checkBox = boxes.front();
      settings.boxes[settings.checkBox] = {};
    }
    if (settings.dialogBoxes.empty() && window.className == L"TSettingsForm") {
      const std::vector<HWND> boxes = ChildWindows(window.handle, {.className = L"Edit"});
      if (boxes.size() != 4) continue;
      settings.dialogForm = window.handle;
      settings.dialogBoxes = boxes;
      for (HWND box : boxes) settings.boxes[box] = {};
      const auto choice = [&](const char* caption) {
        return WaitChild(window.handle, {.className = L"Button", .text = Wide(caption)});
      };
      settings.keepMasterCode = choice("変えない");
      settings.newMasterCode = choice("新しくする");
      settings.noMasterCode = choice("使わない");
      settings.allDisplays = choice("すべてのディスプレイ");
    }
  }
  for (auto& [box, knowledge] : settings.boxes) {
    if (!IsWindow(box)) continue;  // the settings are ending
    const auto length = static_cast<std::size_t>(Answer(box, WM_GETTEXTLENGTH));
    if (length == 0) {
      knowledge = {};
    } else if (length != knowledge.text.size()) {
      knowledge.known = false;
    }
  }
}

// A user who changes a secret: a click into the first box of the pair (the master code's after
// choosing a new one), the box emptied and the text typed, then the same in the second box.
bool NewSecretTwice(World& world, unsigned arg) {
  if (!world.SettingsRunning()) return false;
  SettingsRun& settings = *world.settings;
  if (!Usable(settings.dialogForm)) return false;
  static const wchar_t* const kTexts[] = {L"pass", L"新しいパス", L"password", L"736041", L"   ", L"x"};
  const std::wstring text = kTexts[arg / 2 % std::size(kTexts)];
  const bool masterCode = arg % 2 == 1;
  const auto click = [&](HWND window) {
    if (!ClickOnDisplay(Centre(WindowRect(window)))) return false;
    WaitUntilHandled(world, kHandledMs);
    return true;
  };
  if (masterCode && !click(settings.newMasterCode)) return false;
  for (std::size_t i = masterCode ? 2 : 0, last = i + 1; i <= last; ++i) {
    if (!click(settings.dialogBoxes[i])) return false;
    PressKey(VK_HOME);
    PressKey(VK_END, kShift);
    PressKey(VK_DELETE);
    if (BoxKnowledge* knowledge = BoxTyped(world)) *knowledge = {};
    Type(world, text);
  }
  return true;
}

std::vector<HWND> Applications(const World& world) {
  std::vector<HWND> applications;
  for (HWND application : {world.windows.application, world.settingsWindows.application}) {
    if (application) applications.push_back(application);
  }
  return applications;
}

bool IsSettings(const World& world, HWND window) { return world.SettingsRunning() && ProcessOf(window) == world.SettingsId(); }

// Keys go to the foreground window: the monkey types only where mildan's user would, into mildan's
// windows or its own (Alt+F4 to the shell's taskbar, in front once mildan's windows are gone or
// minimised, would hide it).
bool KeysReachMildan(const World& world) {
  const DWORD process = ProcessOf(GetForegroundWindow());
  return process == GetCurrentProcessId() || (world.LockRunning() && process == world.LockId()) ||
         (world.SettingsRunning() && process == world.SettingsId());
}

bool IsKeys(Kind kind) {
  switch (kind) {
    case Kind::kTypeAscii: case Kind::kTypeKana: case Kind::kTypeLong: case Kind::kClearBox:
    case Kind::kEnter: case Kind::kShiftEnter: case Kind::kCtrlEnter: case Kind::kAltEnter:
    case Kind::kEsc: case Kind::kTab: case Kind::kShiftTab: case Kind::kArrow: case Kind::kSpace:
    case Kind::kAltF4: case Kind::kCtrlC: case Kind::kCtrlX: case Kind::kCtrlV:
    case Kind::kRightPassword: case Kind::kMasterCode: case Kind::kSettingsRightEntry:
      return true;
    default:
      return false;
  }
}

// The kinds that can submit the settings' check or dialog: a press of Enter or of a button.
bool CanSubmit(Kind kind) {
  switch (kind) {
    case Kind::kEnter: case Kind::kShiftEnter: case Kind::kCtrlEnter: case Kind::kAltEnter:
    case Kind::kSpace: case Kind::kClickButton:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool Apply(World& world, const Event& event) {
  world.switched = World::Switched::kNone;
  world.startedNow = false;
  if (IsKeys(event.kind) && !KeysReachMildan(world)) return false;
  FollowSettings(world);
  if (CanSubmit(event.kind)) NoteSettings(world);
  const MildanWindows& windows = world.windows;
  const unsigned arg = event.arg;
  switch (event.kind) {
    case Kind::kTypeAscii: Type(world, TextFrom(arg, L' ', 95, 12)); return true;
    case Kind::kTypeKana: Type(world, TextFrom(arg, L'\u3041', 83, 6)); return true;
    case Kind::kTypeLong: Type(world, std::wstring(300 + arg % 50, L'x')); return true;
    case Kind::kClearBox: {
      BoxKnowledge* knowledge = BoxTyped(world);
      PressKey(VK_HOME);
      PressKey(VK_END, kShift);
      PressKey(VK_DELETE);
      if (knowledge) *knowledge = {};
      return true;
    }
    case Kind::kEnter: PressKey(VK_RETURN); return true;
    case Kind::kShiftEnter: PressKey(VK_RETURN, kShift); return true;
    case Kind::kCtrlEnter: PressKey(VK_RETURN, kCtrl); return true;
    case Kind::kAltEnter: PressKey(VK_RETURN, kAlt); return true;
    case Kind::kEsc: PressKey(VK_ESCAPE); return true;
    case Kind::kTab: PressKey(VK_TAB); return true;
    case Kind::kShiftTab: PressKey(VK_TAB, kShift); return true;
    case Kind::kArrow: {
      static constexpr WORD kArrows[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
      PressKey(kArrows[arg % std::size(kArrows)]);
      return true;
    }
    case Kind::kSpace: {
      // In a box a blank like any other character; on a button, a press of it.
      HWND box = nullptr;
      if (BoxKnowledge* knowledge = BoxTyped(world, &box)) Insert(*knowledge, box, L" ");
      PressKey(VK_SPACE);
      return true;
    }
    case Kind::kAltF4: PressKey(VK_F4, kAlt); return true;
    case Kind::kCtrlC: PressKey('C', kCtrl); return true;
    case Kind::kCtrlX: PressKey('X', kCtrl); return true;
    case Kind::kCtrlV: {
      // A single-line box takes the clipboard's text up to its first line break.
      HWND box = nullptr;
      if (BoxKnowledge* knowledge = BoxTyped(world, &box)) {
        std::wstring pasted = ClipboardText();
        pasted = pasted.substr(0, pasted.find(L'\n'));
        if (!pasted.empty() && pasted.back() == L'\r') pasted.pop_back();
        Insert(*knowledge, box, pasted);
      }
      PressKey('V', kCtrl);
      return true;
    }
    case Kind::kClickButton: {
      HWND button = Pick(VisibleChildren(world, L"Button"), arg);
      return button && ClickOnDisplay(Centre(WindowRect(button)));
    }
    case Kind::kClickBox: {
      HWND box = Pick(VisibleChildren(world, L"Edit"), arg);
      return box && ClickOnDisplay(Centre(WindowRect(box)));
    }
    case Kind::kClickCloseBox: {
      HWND window = Pick(UsableWindows(world), arg);
      return window && ClickOnDisplay(CloseBoxOf(window));
    }
    case Kind::kCloseWindow: {
      std::vector<SeenWindow> forms;
      for (const MildanWindows* of : {&world.windows, &world.settingsWindows}) {
        for (const SeenWindow& w : of->all) {
          if (w.handle != of->application) forms.push_back(w);
        }
      }
      const SeenWindow window = Pick(forms, arg);
      if (!window.handle || !PostMessageW(window.handle, WM_CLOSE, 0, 0)) return false;
      // Closing the main form is how the application ends, as a close request to its window does.
      if (window.className == L"TForm1") world.lock->closeRequested = true;
      return true;
    }
    case Kind::kCloseApplication: {
      HWND application = Pick(Applications(world), arg);
      if (!application || !PostMessageW(application, WM_CLOSE, 0, 0)) return false;
      if (application == windows.application) world.lock->closeRequested = true;
      return true;
    }
    case Kind::kDisplaySize: return SetDisplaySize(arg);
    case Kind::kTaskbarCreated:
      // As a restarted shell announces itself: to every top-level window, not waiting for replies.
      ShowTaskbar();
      return SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    case Kind::kTaskbarShown:
      // The second display's, where there is one, or the main one.
      if (world.standInTaskbar && arg % 2 == 1) return ShowWindowAsync(world.standInTaskbar, SW_SHOWNA);
      ShowTaskbar();
      return true;
    case Kind::kOtherWindowInFront: TakeForeground(world); return true;
    case Kind::kSwitchToMildan: {
      // What Alt+Tab and the task list do: activate the entry's window, which they show only when
      // it is visible (the settings' is not before their check is up).
      HWND application = Pick(Applications(world), arg);
      if (!application || !IsWindowVisible(application)) return false;
      SetForegroundWindow(application);
      world.switched = IsSettings(world, application) ? World::Switched::kSettings : World::Switched::kLock;
      // As a user brings a program back: its window in use must be up again.
      if (world.switched == World::Switched::kSettings) world.settings->minimised = false;
      return true;
    }
    case Kind::kSecondStart: StartLockOrSecond(world); return true;
    case Kind::kSettingsStart: StartSettingsOrSecond(world, arg % 3 == 2); return true;
    case Kind::kMinimiseApplication: {
      // The entry's system menu, or Win+M, as the application's window gets it.
      HWND application = Pick(Applications(world), arg);
      if (!application || !PostMessageW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0)) return false;
      if (IsSettings(world, application)) world.settings->minimised = true;
      return true;
    }
    case Kind::kMinimiseWindow:
    case Kind::kRestore: {
      // Another program at one of mildan's windows.
      if (event.kind == Kind::kRestore && arg % 2 == 0) {
        HWND application = Pick(Applications(world), arg / 2);
        const bool minimised = application && IsIconic(application);
        if (!application || !PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0)) return false;
        // The entry's Restore, which a user has only for a minimised one, brings the program back.
        if (minimised && IsSettings(world, application)) world.settings->minimised = false;
        return true;
      }
      std::vector<HWND> targets = windows.covers;
      targets.insert(targets.end(), windows.usable.begin(), windows.usable.end());
      targets.insert(targets.end(), world.settingsWindows.usable.begin(), world.settingsWindows.usable.end());
      if (event.kind == Kind::kRestore) {
        for (const SeenWindow& window : world.settingsWindows.all) {
          if (window.iconic) targets.push_back(window.handle);
        }
      }
      HWND window = Pick(targets, arg / 2);
      if (!window || !ShowWindowAsync(window, event.kind == Kind::kRestore ? SW_RESTORE : SW_MINIMIZE)) return false;
      if (event.kind == Kind::kMinimiseWindow && IsSettings(world, window)) world.settings->minimised = true;
      return true;
    }
    case Kind::kSessionEndCancelled: SessionEndCancelled(world); return true;
    case Kind::kIniReplaced: return ReplaceIni(world, arg);
    case Kind::kIniDeleted:
      if (!DeleteFileW(world.IniPath().c_str())) return false;
      world.ini.reset();
      return true;
    case Kind::kIniHeldShared: return HoldIni(world, false);
    case Kind::kIniHeldExclusive: return HoldIni(world, true);
    case Kind::kIniReleased:
      if (!world.held) return false;
      world.ReleaseIni();
      return true;
    case Kind::kRightPassword: {
      // The first password, or the one the settings' dialog set last.
      std::wstring password = L"password";
      if (arg % 2 == 1 && !world.passwordSet.empty()) password = world.passwordSet;
      Enter(world, password);
      return true;
    }
    case Kind::kMasterCode: Enter(world, L"736041"); return true;
    case Kind::kSettingsRightEntry: {
      // An entry that opens the settings, typed wherever the keyboard is.
      if (!world.SettingsRunning() || world.settings->entries.right.empty()) return false;
      Enter(world, Wide(Pick(world.settings->entries.right, arg)));
      return true;
    }
    case Kind::kNewSecretTwice: return NewSecretTwice(world, arg);
  }
  return false;
}

}  // namespace monkey
