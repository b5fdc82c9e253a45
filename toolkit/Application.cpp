#include "Application.h"

#include "Cp932.h"
#include "Exception.h"
#include "Form.h"
#include "ModalScope.h"
#include "Screen.h"

namespace toolkit {

TApplication* Application = nullptr;

namespace {

// Posted so that activation passes on outside WM_ACTIVATE.
constexpr UINT kActivateLastPopup = WM_APP + 1;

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
    ShowWindow(handle_.Get(), SW_SHOWNOACTIVATE);
    ShowMainForm();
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
  }
}

void TApplication::Terminate() {
  if (!terminating_) PostQuitMessage(0);
  terminating_ = true;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  return MessageBox(WideFromCp932(text), WideFromCp932(caption), flags);
}

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  ModalScope modal(handle_.Get());
  return MessageBoxW(handle_.Get(), text.c_str(), caption.c_str(), flags);
}

void TApplication::HandleException(const std::exception& error) {
  MessageBox(ErrorText(error), WideFromCp932(title_), MB_OK | MB_ICONERROR);
}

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
    case WM_ACTIVATE:
      // Only the task list's entry is seen of this window: activated (Alt+Tab, the task list),
      // it hands activation on to the form or box the user last worked in.
      if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(window, kActivateLastPopup, 0, 0);
      break;
    case kActivateLastPopup:
      // The lock screen is disabled and a modal box disables the rest: the one window left that
      // takes input is the one in use.
      if (GetActiveWindow() == window) {
        for (HWND usable : UsableWindowsOfThisThread()) {
          if (usable != window) {
            SetActiveWindow(usable);
            break;
          }
        }
      }
      return 0;
    case WM_SIZE:
      // Started minimized, the lock screen comes up when the user restores the application.
      if (wParam == SIZE_RESTORED && running_) ShowMainForm();
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace toolkit
