#include "LockSteps.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "support/Hex.h"
#include "support/TestFiles.h"
#include "toolkit/Cp932.h"

namespace lock_steps {

using namespace e2e;

std::string IniWith(const std::string& password) { return "[Setting]\r\nPassword=\xA2" + password + "\xA3\r\n"; }

// The first form ends with a line break after its only section, so the line appended here falls
// under [Setting] too.
std::string IniWith(const std::string& password, const std::string& masterCode) {
  return IniWith(password) + "MasterCode=\xA2" + masterCode + "\xA3\r\n";
}

namespace {

// Whether the process runs code of its own: its loader has mapped the C runtime, which it imports. A process is listed
// before its creator lets its first thread run; killed before that, the creator leaves a watcher
// that never runs.
bool RunsItsOwnCode(HANDLE process) {
  HMODULE modules[64];
  DWORD needed = 0;
  // A failure counts as "not yet": the caller polls, and a process still being set up may have no
  // module list to read.
  if (!EnumProcessModules(process, modules, sizeof modules, &needed)) return false;
  // The size returned is that of the full list, even when the array is too small. With 8-byte
  // handles, 560 bytes mean 70 modules, and the loop stops at the 64 that were stored.
  for (DWORD i = 0; i < std::min<DWORD>(needed / sizeof(HMODULE), 64); ++i) {
    wchar_t name[MAX_PATH];
    if (GetModuleBaseNameW(process, modules[i], name, MAX_PATH) && lstrcmpiW(name, L"msvcrt.dll") == 0) return true;
  }
  return false;
}

}  // namespace

void Broadcast(UINT message, WPARAM wParam, LPARAM lParam) {
  // A window whose thread hangs is passed over. The timeout counts for each window, so the whole
  // call can take longer than kDefaultTimeout.
  SendMessageTimeoutW(HWND_BROADCAST, message, wParam, lParam, SMTO_ABORTIFHUNG, kDefaultTimeout, nullptr);
}

UnansweringCopy::UnansweringCopy(const char* caption)
    : caption_(Wide(caption)),
      ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  thread_.Reset(CreateThread(nullptr, 0, Run, this, 0, nullptr));
  if (!thread_ || WaitForSingleObject(ready_.Get(), kDefaultTimeout) != WAIT_OBJECT_0) {
    throw DriverError("the unanswering copy's window was not made");
  }
}

UnansweringCopy::~UnansweringCopy() {
  SetEvent(stop_.Get());
  WaitForSingleObject(thread_.Get(), kDefaultTimeout);
}

DWORD WINAPI UnansweringCopy::Run(void* parameter) {
  auto* self = static_cast<UnansweringCopy*>(parameter);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TApplication";
  RegisterClassW(&windowClass);
  const toolkit::WindowHandle window(CreateWindowExW(0, L"TApplication", self->caption_.c_str(), WS_POPUP, 0, 0, 0, 0,
                                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  if (window) SetEvent(self->ready_.Get());
  // Waits without taking the messages sent to the window.
  WaitForSingleObject(self->stop_.Get(), INFINITE);
  return 0;
}

void ForEachMarkHolderThatIsNoCopy(const wchar_t* mark, const char* caption, const std::function<void()>& start) {
  for (const bool withWindow : {false, true}) {
    SCOPED_TRACE(withWindow ? "a copy that does not answer" : "a program with no windows");
    const toolkit::KernelHandle held(CreateMutexW(nullptr, TRUE, mark));
    ASSERT_TRUE(held);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "a run of another test still holds it";
    std::optional<UnansweringCopy> copy;
    if (withWindow) copy.emplace(caption);
    start();
  }
}

toolkit::KernelHandle WaitWatcher(const MildanRun& run) {
  std::vector<DWORD> children;
  WaitUntil(
      [&] {
        children = ChildrenOf(run.ProcessId());
        return !children.empty();
      },
      "a watcher started by the lock");
  // A second child is reported but does not stop the step, which goes on with the first one
  // listed.
  EXPECT_EQ(children.size(), 1u);
  // Each right has its use: waiting for the end, StopWatcher's kill, and the last two for reading
  // the module list.
  toolkit::KernelHandle watcher(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ,
                                            FALSE, children.front()));
  if (!watcher) throw DriverError("cannot open the watcher, process " + std::to_string(children.front()));
  WaitUntil([&] { return RunsItsOwnCode(watcher.Get()); }, "the watcher running");
  return watcher;
}

void StopWatcher(const MildanRun& run) {
  const toolkit::KernelHandle watcher = WaitWatcher(run);
  if (!TerminateProcess(watcher.Get(), 1)) ThrowLastError("cannot end the watcher");
  // TerminateProcess only starts the end, so the step waits until the process is really gone.
  if (WaitForSingleObject(watcher.Get(), kDefaultTimeout) != WAIT_OBJECT_0) throw DriverError("the watcher did not end");
}

double NowMs() {
  LARGE_INTEGER frequency, count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void LookUntil(double moment, const std::function<void()>& look) {
  while (NowMs() < moment) {
    look();
    Sleep(1);
  }
}

double WhenHidden(HWND window, double limitMs, const std::function<void()>& look) {
  const double until = NowMs() + limitMs;
  while (IsWindowVisible(window)) {
    if (NowMs() > until) throw DriverError("not hidden: " + Describe(window));
    look();
    Sleep(1);
  }
  return NowMs();
}

double NextTick(HWND taskbar, const std::function<void()>& look) {
  ShowWindow(taskbar, SW_SHOWNA);
  return WhenHidden(taskbar, kPromisedMs, look);
}

double WhenVisible(DWORD processId, const wchar_t* className) {
  const double until = NowMs() + kDefaultTimeout;
  for (;;) {
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, className, nullptr));) {
      if (ProcessOf(window) == processId && IsWindowVisible(window)) return NowMs();
    }
    if (NowMs() > until) throw DriverError("no window of class " + Utf8(className) + " shown");
    Sleep(1);
  }
}

HWND WaitLockScreen(const MildanRun& run) { return run.WaitWindow({.className = L"TForm1", .visible = true}); }

HWND WaitSetupDialog(const MildanRun& run) {
  return run.WaitWindow({.className = L"TInputQuery", .visible = true, .enabled = true});
}

// Asking for an enabled window leaves out a dialog that is disabled while a modal box is open over
// it.
HWND WaitUnlockDialog(const MildanRun& run) {
  return run.WaitWindow({.className = L"TInputForm", .visible = true, .enabled = true});
}

HWND EditOf(HWND dialog) { return WaitChild(dialog, {.className = L"Edit"}); }

LockScreenLines LinesOn(const Screenshot& shot, int width, int height) {
  // For a display of 1024 x 768 this is rows 384 to 768, so the same colours higher up do not
  // count.
  const RECT lowerHalf{0, height / 2, width, height};
  return {shot.Bounds(lowerHalf, Rgb{0, 255, 0}), shot.Bounds(lowerHalf, Rgb{0, 255, 255})};
}

LockScreenTexts ExpectedLines(const MildanRun& run) {
  return {VersionString(run.WideExePath(), L"ProductName") + L"　ｆｏｒ　ｗｉｎｄｏｗｓ",
          L"Ｖｅｒｓｉｏｎ " + VersionString(run.WideExePath(), L"ProductVersion")};
}

std::string LinesMisplaced(const LockScreenLines& lines, int width, int productTop, int versionTop) {
  // The fonts' ink begins at most 6 rows below a line's top and ends at most 3 columns before its end.
  const auto misplaced = [&](const char* name, const RECT& ink, int top) -> std::string {
    // With a width of 800 and a top of 500, ink passes when its top is 500 to 506 and its right
    // edge 797 to 800.
    if (ink.top >= top && ink.top <= top + 6 && ink.right <= width && ink.right >= width - 3) return "";
    char text[160];
    std::snprintf(text, sizeof text, "the %s line's ink at (%ld,%ld)-(%ld,%ld), its top not at %d or it does not end at %d; ",
                  name, ink.left, ink.top, ink.right, ink.bottom, top, width);
    return text;
  };
  return misplaced("product", lines.product, productTop) + misplaced("version", lines.version, versionTop);
}

void EnterText(HWND dialog, const std::wstring& text, WORD key, unsigned modifiers) {
  HWND edit = EditOf(dialog);
  // Typed keys go to whatever has the focus, so typing waits for it. The closing key in turn waits
  // until the box holds at least as many characters as were typed.
  WaitForFocus(edit);
  TypeText(text);
  WaitUntil([&] { return EditText(edit).size() >= text.size(); }, "the typed text in the edit box");
  PressKey(key, modifiers);
}

HWND ExpectMessageBox(const MildanRun& run, const std::string& caption, const std::string& text) {
  HWND box = WaitMessageBox(run.ProcessId());
  const MessageBoxContent content = ReadMessageBox(box);
  // Expectations rather than assertions: on a mismatch the box is still returned, and the caller
  // can close it.
  EXPECT_TEXT_EQ(content.caption, caption);
  EXPECT_TEXT_EQ(content.text, text);
  return box;
}

void ExpectKeyDidNothing(const MildanRun& run, HWND dialog) {
  // Keys are handled in order: once a later one has reached the box, the earlier one was handled.
  WaitUntilInputHandled(EditOf(dialog));
  EXPECT_EQ(FindMessageBox(run.ProcessId()), nullptr) << DescribeWindowsOf(run.ProcessId());
}

HWND ExpectStartupQuestion(const MildanRun& run) {
  return ExpectMessageBox(run, "ミルダン初期設定(スタートアップ)", "スタートアップに登録しますか？");
}

// The question is left open. The caller has to answer it before the unlock dialog can be used.
HWND ChoosePassword(const MildanRun& run, const std::wstring& password) {
  EnterText(WaitSetupDialog(run), password);
  return ExpectStartupQuestion(run);
}

void ExpectUnlock(const MildanRun& run, const std::string& successText) {
  HWND box = ExpectMessageBox(run, "ミルダン  認証成功", successText);
  const MessageBoxContent content = ReadMessageBox(box);
  EXPECT_FALSE(content.hasIcon);
  // A wrong count leaves this function only, with the box still open; the calling test goes on.
  ASSERT_EQ(content.buttons.size(), 1u);
  EXPECT_FALSE(TaskbarVisible()) << "the taskbar comes back only after the box is confirmed";
  PressButton(box, IDOK);
  EXPECT_EQ(run.WaitForExit(), 0u);
  // Looked at once, without waiting: the taskbar must be back by the time the process has ended.
  EXPECT_TRUE(TaskbarVisible());
}

void ExpectNothingToCopy(HWND edit, const std::wstring& typed) {
  const std::wstring marker = L"clipboard before";
  SetClipboardText(marker);
  // Everything is selected first, since with no selection a copy or cut would leave the marker
  // alone in any case.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_COPY, 0, 0);
  SendMessageW(edit, WM_CUT, 0, 0);
  EXPECT_EQ(ClipboardText(), marker) << "WM_COPY, WM_CUT";
  EXPECT_EQ(EditText(edit), typed) << "WM_CUT took nothing out";

  PressKey('C', kCtrl);
  PressKey('X', kCtrl);
  // Ctrl+Insert and Shift+Delete are the older keys for copy and cut.
  PressKey(VK_INSERT, kCtrl);
  PressKey(VK_DELETE, kShift);
  // The context menu, and "C" for its Copy item should one come up.
  PressKey(VK_APPS);
  PressKey('C');
  // Sent messages are handled before the call returns, but keys are queued, so the clipboard is
  // read only after they were taken. The text is not compared again, as a "C" with no menu open
  // may be typed into the box.
  WaitUntilInputHandled(edit);
  EXPECT_EQ(ClipboardText(), marker) << "keys and the context menu";
}

void LogForPasslib(const std::wstring& folder, const std::wstring& password, const std::string& verifier) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    // Names of parameterised tests contain slashes, which a file name cannot: "Set/Suite.Case/0"
    // becomes "Set-Suite.Case-0".
    if (c == '/') c = '-';
  }
  testing_support::CreateFolders(folder + L"\\");
  // The password must have a form in code page 932, because the conversion's result is
  // dereferenced directly.
  testing_support::WriteBytes(folder + L"\\" + Wide(name) + L".txt",
                              testing_support::Hex(*toolkit::Cp932FromWide(password)) + " " + verifier + "\n");
}

namespace {

// When the process was created; 0 when it cannot be asked (it has ended).
ULONGLONG CreatedAt(DWORD process) {
  const toolkit::KernelHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  FILETIME created{}, exited, kernel, user;
  if (!handle || !GetProcessTimes(handle.Get(), &created, &exited, &kernel, &user)) return 0;
  return ULARGE_INTEGER{{created.dwLowDateTime, created.dwHighDateTime}}.QuadPart;
}

}  // namespace

std::vector<DWORD> ChildrenOf(DWORD parent) {
  std::vector<DWORD> children;
  const ULONGLONG parentCreated = CreatedAt(parent);
  const toolkit::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    // Wine gives an ended process's id to a new one: a process older than the parent is the child of
    // an earlier process of that id (the prefix's services, say).
    if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent &&
        CreatedAt(entry.th32ProcessID) >= parentCreated) {
      children.push_back(entry.th32ProcessID);
    }
  }
  return children;
}

OtherProgramWindow::OtherProgramWindow()
    : window_(CreateWindowExW(0, L"Static", L"other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr)) {}

void OtherProgramWindow::Activate() {
  SetForegroundWindow(window_.Get());
  // Windows may refuse or delay the request, so the step relies on the window really being in
  // front, not on the call's result.
  WaitUntil([&] { return GetForegroundWindow() == window_.Get(); }, "the other program in front");
}

}  // namespace lock_steps
