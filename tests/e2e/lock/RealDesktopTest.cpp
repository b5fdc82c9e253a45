// What a real desktop does that a quiet one does not: a shell that stops answering, a kill in the
// first moments of the lock, the application minimised while the start-up opens its windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "LockSteps.h"
#include "toolkit/Raii.h"

using namespace e2e;
using namespace lock_steps;

namespace {

// A taskbar of the test's own ("Shell_TrayWnd"), found before the shell's, on a thread that stops
// answering for a while when told to, as a hung shell does.
class HangingTaskbar {
 public:
  explicit HangingTaskbar(DWORD hangMilliseconds)
      : hangMilliseconds_(hangMilliseconds),
        created_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        hang_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        thread_(CreateThread(nullptr, 0, Run, this, 0, nullptr)) {
    WaitForSingleObject(created_.Get(), kDefaultTimeout);
    if (!window_) throw DriverError("the stand-in taskbar was not made");
  }
  ~HangingTaskbar() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread_.Get(), hangMilliseconds_ + kDefaultTimeout);
  }
  HangingTaskbar(const HangingTaskbar&) = delete;
  HangingTaskbar& operator=(const HangingTaskbar&) = delete;

  HWND Window() const { return window_; }
  // From now on its thread takes no message for the time given.
  void Hang() {
    SetEvent(hang_.Get());
    WaitUntil([&] { return hanging_; }, "the stand-in taskbar's thread hanging");
  }
  bool Hanging() const { return hanging_; }

 private:
  static DWORD WINAPI Run(void* self) { return static_cast<HangingTaskbar*>(self)->Loop(); }

  DWORD Loop() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message == WM_DESTROY) PostQuitMessage(0);
      return DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Shell_TrayWnd";
    windowClass.hbrBackground = GetSysColorBrush(COLOR_HIGHLIGHT);
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP, 0, 560, 400, 40, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // Shown as a taskbar that has been up for a while: above the shell's, not active.
    if (window_) ShowWindow(window_, SW_SHOWNOACTIVATE);
    SetEvent(created_.Get());
    MSG message;
    const HANDLE hang = hang_.Get();
    for (;;) {
      const DWORD woken = MsgWaitForMultipleObjects(1, &hang, FALSE, INFINITE, QS_ALLINPUT);
      if (woken == WAIT_OBJECT_0) {
        ResetEvent(hang_.Get());
        hanging_ = true;
        Sleep(hangMilliseconds_);
        hanging_ = false;
      }
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
          UnregisterClassW(L"Shell_TrayWnd", GetModuleHandleW(nullptr));
          return 0;
        }
        DispatchMessageW(&message);
      }
    }
  }

  const DWORD hangMilliseconds_;
  toolkit::KernelHandle created_, hang_;
  HWND window_ = nullptr;
  volatile bool hanging_ = false;
  toolkit::KernelHandle thread_;
};

TEST(RealDesktop, AShellThatStopsAnsweringHoldsNothingOfTheLockUp) {
  constexpr DWORD kHang = 30000;
  HangingTaskbar taskbar(kHang);
  ASSERT_EQ(FindWindowA("Shell_TrayWnd", nullptr), taskbar.Window()) << "the stand-in is the taskbar found first";
  taskbar.Hang();
  const ULONGLONG hungAt = GetTickCount64();

  // The cover, the dialog and the unlock all come while the shell does not answer.
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  WaitLockScreen(run);
  HWND dialog = WaitUnlockDialog(run);
  EnterText(dialog, L"password");
  PressButton(ExpectMessageBox(run, "ミルダン  認証成功", kPasswordText), IDOK);
  EXPECT_EQ(run.WaitForExit(), 0u);
  ASSERT_TRUE(taskbar.Hanging()) << "the lock ended " << GetTickCount64() - hungAt << " ms after the hang began";

  // The requests are taken once the shell answers again: shown last, the taskbar ends shown.
  WaitUntil([&] { return !taskbar.Hanging(); }, "the stand-in answering again", kHang + kDefaultTimeout);
  SendMessageTimeoutW(taskbar.Window(), WM_NULL, 0, 0, SMTO_NORMAL, kDefaultTimeout, nullptr);
  EXPECT_TRUE(IsWindowVisible(taskbar.Window()));
}

TEST(RealDesktop, AKillRightAfterTheTaskbarIsHiddenBringsItBack) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  // Looked at as often as the test can, and the lock killed the moment the taskbar is seen hidden.
  const ULONGLONG until = GetTickCount64() + kDefaultTimeout;
  while (IsWindowVisible(Taskbar()) && GetTickCount64() < until) Sleep(1);
  ASSERT_FALSE(IsWindowVisible(Taskbar())) << "the lock hid the taskbar";
  ASSERT_TRUE(TerminateProcess(run.Process(), 1));
  EXPECT_EQ(run.WaitForExit(), 1u);
  WaitUntil([] { return TaskbarVisible(); }, "the taskbar back after the kill");
}

// The application minimised (Win+M, its entry's Minimise) at a moment of the start-up.
void MinimiseApplication(const MildanRun& run) {
  HWND application = run.WaitWindow({.className = L"TApplication"});
  SendMessageTimeoutW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0, SMTO_NORMAL, kDefaultTimeout, nullptr);
}

TEST(RealDesktop, TheWindowInUseComesBackWhenTheApplicationIsMinimisedAsItOpens) {
  for (const ULONGLONG after : {0, 150, 370, 1000}) {
    SCOPED_TRACE("minimised " + std::to_string(after) + " ms after the start");
    MildanRun run;
    if (const ULONGLONG at = run.StartedAt() + after, now = GetTickCount64(); now < at) Sleep(static_cast<DWORD>(at - now));
    MinimiseApplication(run);

    // The setup's dialog, then its question: each minimised as it comes, each back.
    HWND setup = WaitSetupDialog(run);
    MinimiseApplication(run);
    WaitUntil([&] { return IsWindowVisible(setup) && IsWindowEnabled(setup); }, "the setup's dialog back");
    EnterText(setup, L"password");
    HWND question = WaitMessageBox(run.ProcessId());
    MinimiseApplication(run);
    WaitUntil([&] { return IsWindowVisible(question) && !IsIconic(question); }, "the Startup question back");
    // Another program minimises the box itself. ShowWindow on another thread's window returns once
    // that thread has minimised it (true: it was shown); the box may be restored at any moment
    // after, so its state is not read here.
    EXPECT_TRUE(ShowWindow(question, SW_MINIMIZE)) << "the Startup question, shown, minimised by the request";
    WaitUntil([&] { return IsWindowVisible(question) && !IsIconic(question); }, "the Startup question restored");
    PressButton(question, IDNO);

    EnterText(WaitUnlockDialog(run), L"password");
    ExpectUnlock(run, kPasswordText);
  }
}

}  // namespace
