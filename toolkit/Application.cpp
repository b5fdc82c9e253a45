#include "Application.h"

#include <iterator>

#include "Cp932.h"
#include "DialogPlacement.h"
#include "Exception.h"
#include "Form.h"
#include "ModalScope.h"
#include "PrivateMessages.h"
#include "Screen.h"

namespace toolkit {

TApplication* Application = nullptr;

namespace {

// The text of an error that has none of its own, or whose own could not be shown.
constexpr char kUnknownErrorText[] = "予期しないエラーが発生しました";

bool StartedMinimized() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) return false;
  switch (startup.wShowWindow) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      return true;
  }
  return false;
}

// The system's message boxes are dialogs of the system's class: the only ones this program makes.
bool IsMessageBox(HWND window) {
  wchar_t className[8];
  return GetClassNameW(window, className, 8) && lstrcmpW(className, L"#32770") == 0;
}

// A copy started at the same moment has its window within a fraction of a second; one that has not
// answered by then is hung, or kept alive after a crash.
constexpr ULONGLONG kRunningCopyWait = 2000;

// Another process's application window of this caption that takes its messages before the deadline.
HWND AnsweringCopy(const std::wstring& caption, ULONGLONG deadline) {
  for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, L"TApplication", caption.c_str()));) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) continue;
    const ULONGLONG now = GetTickCount64();
    const UINT timeout = now < deadline ? static_cast<UINT>(deadline - now) : 1;
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeout, &result)) return window;
  }
  return nullptr;
}

// The window that takes input other than the application's own: the one in use, in front first.
HWND WindowInUse(HWND application) {
  for (HWND usable : UsableWindowsOfThisThread()) {
    if (usable != application) return usable;
  }
  return nullptr;
}

HICON ApplicationIcon() {
  if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON")) return icon;
  return LoadIconA(nullptr, IDI_APPLICATION);
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) { Application = this; }

TApplication::~TApplication() {
  // Forms go first (the last created first), then the window, then COM.
  DestroyComponents();
  if (handle_) DetachWindowObject(handle_.Get());
  handle_.Reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  // A window of no size in the middle of the screen: only its task-list entry is seen.
  const int x = Screen::Width() / 2, y = Screen::Height() / 2;
  handle_.Reset(CreateObjectWindow({.className = L"TApplication",
                                    .icon = ApplicationIcon(),
                                    .caption = WideFromCp932(title_),
                                    .style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                    // The program's first window that takes a shortcut's key (STARTF_USEHOTKEY).
                                    .exStyle = WS_EX_APPWINDOW,
                                    .bounds = {x, y, x, y}},
                                   this));
}

void TApplication::InitializeCom() {
  if (!com_) com_ = std::make_unique<ComApartment>();
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (handle_) SetWindowTextW(handle_.Get(), WideFromCp932(title_).c_str());
}

void TApplication::Restore() {
  if (!mainFormShown_) return;
  if (Minimized()) ShowWindow(handle_.Get(), SW_RESTORE);
  // Restoring the owner does not bring back every window that minimising it hid: each one up is
  // shown where it was, not activated. Only the forms' own state is read, unless a box is up.
  for (TForm* form : forms_) form->RestoreIfMinimized();
  if (messageBoxes_ == 0) return;
  for (HWND window : WindowsOfThisThread()) {
    if (IsMessageBox(window) && (!IsWindowVisible(window) || IsIconic(window))) ShowWindow(window, SW_SHOWNOACTIVATE);
  }
}

bool TApplication::ActivateRunningCopy(const std::string& title) {
  const std::wstring caption = WideFromCp932(title);
  const ULONGLONG deadline = GetTickCount64() + kRunningCopyWait;
  HWND window = nullptr;
  while (!(window = AnsweringCopy(caption, deadline))) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(20);
  }
  // Nothing here waits for the copy: it may hang at any moment.
  if (IsIconic(window)) ShowWindowAsync(window, SW_RESTORE);
  // The process started last by the user may give the foreground away; the copy that runs
  // would be refused taking it itself.
  HWND popup = GetLastActivePopup(window);
  HWND target = popup && IsWindowEnabled(popup) ? popup : window;
  // Each of its windows minimised alone comes back too: the one in use, and one under its box.
  for (HWND owned : WindowsOfThread(GetWindowThreadProcessId(window, nullptr))) {
    if (GetWindow(owned, GW_OWNER) == window && IsWindowVisible(owned) && IsIconic(owned)) {
      ShowWindowAsync(owned, owned == target ? SW_RESTORE : SW_SHOWNOACTIVATE);
    }
  }
  SetForegroundWindow(target);
  return true;
}

void TApplication::ShowMainForm() {
  if (mainFormShown_ || !mainForm_) return;
  mainFormShown_ = true;
  mainForm_->Show();
}

void TApplication::Run() {
  running_ = true;
  if (StartedMinimized()) {
    ShowWindow(handle_.Get(), SW_SHOWMINNOACTIVE);
  } else {
    // The main form first: the window that gives the task list's entry is shown once the queue
    // gets to it, after the main form's activation.
    ShowMainForm();
    PostMessageW(handle_.Get(), kShowApplicationMessage, 0, 0);
  }
  ProcessMessagesUntil([] { return false; });
}

bool TApplication::ProcessMessagesUntil(const std::function<bool()>& done) {
  const bool nested = loopDepth_ > 0;
  ++loopDepth_;
  MSG message;
  while (!done()) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      --loopDepth_;
      terminating_ = true;
      if (nested) PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (IsDialogKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  --loopDepth_;
  return true;
}

bool TApplication::IsDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || !message.hwnd) return false;
  auto* form = dynamic_cast<TForm*>(WindowObject(GetAncestor(message.hwnd, GA_ROOT)));
  if (!form) return false;
  try {
    return form->HandleDialogKey(message);
  } catch (const std::exception& error) {
    HandleException(error);
    return true;
  } catch (...) {
    HandleUnknownException();
    return true;
  }
}

void TApplication::Terminate() {
  if (!terminating_) PostQuitMessage(0);
  terminating_ = true;
}

RECT TApplication::DialogDisplay() const { return dialogDisplay_.value_or(Screen::Primary()); }

void TApplication::SetDialogDisplay(const RECT& display) {
  dialogDisplay_ = display;
  CentreCutDialogs(display);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  return MessageBox(WideFromCp932(text), WideFromCp932(caption), flags);
}

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  ModalScope modal(handle_.Get());
  ++messageBoxes_;
  StandOnDialogDisplay();
  PostMessageW(handle_.Get(), kPlaceMessageBoxMessage, 0, 0);
  const int answer = MessageBoxW(handle_.Get(), text.c_str(), caption.c_str(), flags);
  --messageBoxes_;
  return answer;
}

void TApplication::HandleException(const std::exception& error) noexcept {
  ShowError([&error] { return ErrorText(error); });
}

void TApplication::HandleUnknownException() noexcept {
  ShowError([] { return WideFromCp932(kUnknownErrorText); });
}

void TApplication::ShowError(const std::function<std::wstring()>& text) noexcept {
  if (showingError_) return;
  showingError_ = true;
  try {
    MessageBox(text(), WideFromCp932(title_), MB_OK | MB_ICONERROR);
  } catch (...) {
    ShowFixedError();
  }
  showingError_ = false;
}

void TApplication::ShowFixedError() noexcept {
  // Converted into buffers of fixed size: nothing on this way allocates, so nothing can fail.
  wchar_t text[64] = L"", caption[64] = L"";
  MultiByteToWideChar(kCodePage932, 0, kUnknownErrorText, -1, text, static_cast<int>(std::size(text)));
  if (!MultiByteToWideChar(kCodePage932, 0, title_.c_str(), -1, caption, static_cast<int>(std::size(caption)))) {
    caption[0] = L'\0';
  }
  StandOnDialogDisplay();
  MessageBoxW(handle_.Get(), text, caption, MB_OK | MB_ICONERROR);
}

void TApplication::StandOnDialogDisplay() noexcept {
  // Windows puts a message box on its owner's display as it shows it. A minimised owner keeps its
  // place off the screen: the box is then moved by the placement alone.
  if (IsIconic(handle_.Get())) return;
  const RECT display = DialogDisplay();
  SetWindowPos(handle_.Get(), nullptr, (display.left + display.right) / 2, (display.top + display.bottom) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void TApplication::RequestAttention() { PostMessageW(handle_.Get(), kRequestAttentionMessage, 0, 0); }

LRESULT TApplication::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // A close request from the task list closes the main form, which ends the application.
      if (mainForm_) mainForm_->Close();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam && mainForm_) mainForm_->Close();
      terminating_ = terminating_ || wParam;
      return 0;
    case kPlaceMessageBoxMessage:
      // The system placed the box, which may not be shown yet (a modal box shows itself once the
      // queue is idle): it goes where the user looks.
      for (HWND box : WindowsOfThisThread()) {
        if (IsMessageBox(box)) CentreIfCut(box, DialogDisplay());
      }
      return 0;
    case WM_ACTIVATE:
      // Only the task list's entry is seen of this window: activated (Alt+Tab, the task list),
      // it hands activation on to the form or box the user last worked in.
      if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(window, kActivateLastPopupMessage, 0, 0);
      break;
    case kActivateLastPopupMessage:
      // The lock screen is disabled and a modal box disables the rest: the one window left that
      // takes input is the one in use, brought back first if it (or the application) was minimised.
      if (GetActiveWindow() == window) {
        Restore();
        if (HWND usable = WindowInUse(window)) SetActiveWindow(usable);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The key of the shortcut that started the program, at each press: the window in use comes
      // forward, as for a second start.
      if ((wParam & 0xFFF0) != SC_HOTKEY) break;
      if (Minimized()) ShowWindow(window, SW_RESTORE);
      Restore();
      if (HWND usable = WindowInUse(window)) SetForegroundWindow(usable);
      return 0;
    case kRequestAttentionMessage:
      // The system stops the flashing when the window comes to the foreground.
      for (HWND usable : UsableWindowsOfThisThread()) {
        if (usable == window) continue;
        FLASHWINFO flash{sizeof flash, usable, FLASHW_CAPTION | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
        break;
      }
      return 0;
    case kShowApplicationMessage:
      if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOWNOACTIVATE);
      return 0;
    case WM_SIZE:
      // Started minimized, the lock screen comes up when the user restores the application; once
      // up, restoring it brings back the window in use that minimising it hid.
      if (wParam == SIZE_RESTORED && running_) {
        ShowMainForm();
        Restore();
      }
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace toolkit
