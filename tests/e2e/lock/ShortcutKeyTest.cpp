// The key of the shortcut that started mildan: Windows gives it to the program's first window
// that may take it (WM_SETHOTKEY) and, at each press, sends that window SC_HOTKEY. Wine does
// neither, so the tests send what Windows sends; the window in use comes forward with the
// keyboard, and nothing else runs again.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "LockSteps.h"
#include "SettingsSteps.h"
#include "support/Hex.h"
#include "support/TestFiles.h"

using namespace e2e;
using namespace lock_steps;

namespace {

constexpr WORD kCtrlAltL = MAKEWORD('L', HOTKEYF_CONTROL | HOTKEYF_ALT);

// The process's top-level windows that STARTF_USEHOTKEY's key may go to: not popups, unless
// they have WS_EX_APPWINDOW. Hidden ones too: the key goes to the first one made.
std::vector<HWND> KeyTakers(const MildanRun& run) {
  std::vector<HWND> takers;
  for (HWND window : TopLevelWindows({.processId = run.ProcessId()})) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE), exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (!(style & WS_POPUP) || (exStyle & WS_EX_APPWINDOW)) takers.push_back(window);
  }
  return takers;
}

// What Windows does for the key of the shortcut that started the run, then at a press of it.
HWND GiveKeyAndPress(const MildanRun& run) {
  const std::vector<HWND> takers = KeyTakers(run);
  EXPECT_EQ(takers.size(), 1u) << "one window takes the key";
  if (takers.empty()) return nullptr;
  HWND first = takers.front();
  EXPECT_EQ(ClassName(first), L"TApplication");
  SendMessageW(first, WM_SETHOTKEY, kCtrlAltL, 0);
  PostMessageW(first, WM_SYSCOMMAND, SC_HOTKEY, reinterpret_cast<LPARAM>(first));
  return first;
}

// At each stage of a lock, with another program in front: the key brings the window in use
// forward with the keyboard in it, twice over; no second lock screen, no setup again, the file
// as it was.
TEST(ShortcutKey, WhileLockedBringsTheWindowInUseForwardAndNothingElse) {
  const struct {
    const char* what;
    std::string ini;  // "" for none: the first run
    size_t setupsUp;  // the first run's setup dialogs shown at that stage
    // Brings the run to the stage; returns the window in use and the control with the keyboard.
    std::function<std::pair<HWND, HWND>(const MildanRun&)> stage;
  } stages[] = {
      {"the first run's setup", "", 1,
       [](const MildanRun& run) {
         HWND setup = WaitSetupDialog(run);
         return std::pair{setup, EditOf(setup)};
       }},
      {"the Startup question", "", 0,
       [](const MildanRun& run) {
         HWND question = ChoosePassword(run, L"secret");
         return std::pair{question, WaitChild(question, {.className = L"Button", .text = Wide("はい(&Y)")})};
       }},
      {"the unlock dialog", IniWith(kPasswordVerifier), 0,
       [](const MildanRun& run) {
         HWND dialog = WaitUnlockDialog(run);
         return std::pair{dialog, EditOf(dialog)};
       }},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.what);
    MildanRun run(stage.ini.empty() ? RunOptions{} : RunOptions{.ini = stage.ini});
    const auto [window, keyboard] = stage.stage(run);
    WaitForFocus(keyboard);
    const std::string ini = run.IniExists() ? run.IniBytes() : "";
    OtherProgramWindow other;
    for (int press = 0; press < 2; ++press) {
      other.Activate();
      GiveKeyAndPress(run);
      WaitUntil([&] { return GetForegroundWindow() == window; }, "the window in use in front");
      WaitForFocus(keyboard);
    }
    EXPECT_EQ(TopLevelWindows({.processId = run.ProcessId(), .className = L"TForm1"}).size(), 1u);
    EXPECT_EQ(TopLevelWindows({.processId = run.ProcessId(), .className = L"TInputQuery", .visible = true}).size(),
              stage.setupsUp)
        << "no setup again";
    EXPECT_EQ(testing_support::Hex(run.IniExists() ? run.IniBytes() : ""), testing_support::Hex(ini));
    EXPECT_FALSE(TaskbarVisible());
  }
}

// The settings, started by such a key, keep the rule of a second start: the open dialog comes
// forward, nothing is opened again.
TEST(ShortcutKey, WhileTheSettingsAreOpenBringsThemForward) {
  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = settings_steps::kSwitch});
  HWND dialog = settings_steps::OpenSettings(run, L"password");
  OtherProgramWindow other;
  other.Activate();
  GiveKeyAndPress(run);
  WaitUntil([&] { return GetForegroundWindow() == dialog; }, "the settings in front");
  WaitForFocus(settings_steps::BoxesOf(dialog).newPassword);
  EXPECT_EQ(TopLevelWindows({.processId = run.ProcessId(), .className = L"TSettingsForm", .visible = true}).size(), 1u);
  PostClick(settings_steps::ButtonOf(dialog, "キャンセル"));
  EXPECT_EQ(run.WaitForExit(), 0u);
}

}  // namespace
