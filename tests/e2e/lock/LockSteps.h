// Steps that the lock's scenarios share: its windows, typing into them, its message boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/driver/Driver.h"
#include "toolkit/Raii.h"

namespace lock_steps {

// A settings file as the program writes it, with Password (and MasterCode when given).
std::string IniWith(const std::string& password);
std::string IniWith(const std::string& password, const std::string& masterCode);

// "password", 6400 rounds: a verifier made by a standard library.
inline const std::string kPasswordVerifier =
    "$pbkdf2-sha256$6400$.6UI/S.nXIk8jcbdHx3Fhg$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44";

// The lock's promises, as the user guides give them: a taskbar that something shows again is hidden
// within about half a second (the check's period), a display change is laid out as it comes.
// The limit of the tests, for a loaded machine.
inline constexpr e2e::Milliseconds kPromisedMs = 1500;
// Well under the check's period: what is done so soon after a message was sent synchronously (and
// so handled) was done by the message's handler. An asynchronous hide takes the shell a moment.
inline constexpr e2e::Milliseconds kHandledAtOnceMs = 150;
// Rounds of a handler's test: the check (every 500 ms) could do the handler's work within
// kHandledAtOnceMs of a few of them, not of all.
inline constexpr int kHandlerRounds = 12;
// Sends the message to every top-level window and returns once all have handled it.
void Broadcast(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The check's ticks, for the rules that wait for them: a taskbar shown is hidden again at the next
// tick and seen so a few milliseconds later, and the ticks keep to steps of kCheckPeriodMs. Times
// in milliseconds of a clock finer than GetTickCount64, which moves in steps under Wine.
inline constexpr double kCheckPeriodMs = 500;
double NowMs();
// Until the moment, with look() called all along.
void LookUntil(double moment, const std::function<void()>& look = [] {});
// The moment the window is seen hidden.
double WhenHidden(HWND window, double limitMs, const std::function<void()>& look = [] {});
// Shows the taskbar and returns the moment the check's next tick is seen to have hidden it.
double NextTick(HWND taskbar, const std::function<void()>& look = [] {});
// The moment a window of the class and the process is first seen visible.
double WhenVisible(DWORD processId, const wchar_t* className);

// The unlock dialog's answers.
inline const char kMismatchCaption[] = "ミルダン  認証失敗";
inline const char kMismatchText[] = "パスワードが一致しません";
inline const char kPasswordText[] = "認証に成功しました。";
inline const char kMasterCodeText[] = "裏パスワードにて認証しました。";

// The lock's watcher (the process that shows the taskbars when the lock's ends), running, held
// open so that its end can be seen after the lock's.
toolkit::KernelHandle WaitWatcher(const e2e::MildanRun& run);
// Ends the watcher from outside and waits for its end: whatever shows the taskbars after that is
// the program itself. Killed alone, the watcher leaves the lock as it is.
void StopWatcher(const e2e::MildanRun& run);

// A window of the program's application class and this caption whose thread takes no messages: a
// copy that hangs, or one that crashed and is kept alive for its report.
class UnansweringCopy {
 public:
  explicit UnansweringCopy(const char* caption);
  ~UnansweringCopy();
  UnansweringCopy(const UnansweringCopy&) = delete;
  UnansweringCopy& operator=(const UnansweringCopy&) = delete;

 private:
  static DWORD WINAPI Run(void* parameter);

  std::wstring caption_;
  toolkit::KernelHandle ready_, stop_, thread_;
};

// For each holder of the named one-copy mark that is no running copy (a program with no windows, a
// copy of this caption that does not answer), the mark held so and start() run under its trace.
void ForEachMarkHolderThatIsNoCopy(const wchar_t* mark, const char* caption, const std::function<void()>& start);

HWND WaitLockScreen(const e2e::MildanRun& run);
HWND WaitSetupDialog(const e2e::MildanRun& run);
HWND WaitUnlockDialog(const e2e::MildanRun& run);
HWND EditOf(HWND dialog);

// The lock screen's two lines as drawn on a display of width x height: the product line in lime
// and the version line in aqua, each the bounds of its ink in the lower half.
struct LockScreenLines {
  RECT product, version;
};
LockScreenLines LinesOn(const e2e::Screenshot& shot, int width, int height);
// What the two lines say: the product's name and its version, as the copy's version record
// gives them (ProductName, ProductVersion), in the lock screen's words.
struct LockScreenTexts {
  std::wstring product, version;
};
LockScreenTexts ExpectedLines(const e2e::MildanRun& run);
// The lines' fonts at 96 pixels per inch.
inline const e2e::FontSpec kProductLineFont{L"ＭＳ Ｐゴシック", -24, true};
inline const e2e::FontSpec kVersionLineFont{L"ＭＳ Ｐゴシック", -19, true};
// "" when both lines end at the right edge with their tops at the given rows (the lines' tops as
// laid out; the ink starts a few rows lower), else what is wrong.
std::string LinesMisplaced(const LockScreenLines& lines, int width, int productTop, int versionTop);

// Waits for the focus in the dialog's edit box, types the text and presses Enter.
void EnterText(HWND dialog, const std::wstring& text, WORD key = VK_RETURN, unsigned modifiers = e2e::kNoModifier);

// Waits for the process's message box, checks caption and text (code page 932), and returns it.
HWND ExpectMessageBox(const e2e::MildanRun& run, const std::string& caption, const std::string& text);

// The key just pressed in the dialog has been handled, and no message box came up.
void ExpectKeyDidNothing(const e2e::MildanRun& run, HWND dialog);

// The first run's question whether to put a shortcut in the Startup folder, once it is up.
HWND ExpectStartupQuestion(const e2e::MildanRun& run);

// Answers the first-run setup with a non-empty password and returns the Startup question's box.
HWND ChoosePassword(const e2e::MildanRun& run, const std::wstring& password);

// The unlock ends the program: the success box, then the taskbar back and exit code 0.
void ExpectUnlock(const e2e::MildanRun& run, const std::string& successText);

// Whatever a user or another program tries, the text of the box (which has the focus, holding what
// was typed) does not reach the clipboard.
void ExpectNothingToCopy(HWND edit, const std::wstring& typed);

// Leaves the password's code page 932 bytes and the verifier in the folder, a file for each test,
// for passlib_verifiers.py on the host.
void LogForPasslib(const std::wstring& folder, const std::wstring& password, const std::string& verifier);

// The processes that the program started (a lock's watcher), by the ids the system keeps of parents.
std::vector<DWORD> ChildrenOf(DWORD parent);

// A window of the test's own, so that activation can leave the program and come back to it.
class OtherProgramWindow {
 public:
  OtherProgramWindow();
  // In front, with the keyboard.
  void Activate();

 private:
  toolkit::WindowHandle window_;
};

}  // namespace lock_steps
