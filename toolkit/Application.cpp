#include "Application.h"

#include "Cp932.h"
#include "Exception.h"
#include "Form.h"
#include "Screen.h"
#include "SystemErrorText.h"
#include "TaskWindows.h"

namespace toolkit {

TApplication* Application = nullptr;

namespace {
constexpr wchar_t kWindowClass[] = L"TApplication";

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
}  // namespace

TApplication::TApplication() : TComponent(nullptr) { Application = this; }

TApplication::~TApplication() {
  // Forms go first (the last created first), then the window, then COM.
  while (!Components().empty()) delete Components().back();
  handle_.Reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  com_ = std::make_unique<ComApartment>();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  if (!windowClass.hIcon) windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */);
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&windowClass)) throw Exception(SystemErrorText(GetLastError()));
  // A window of no size in the middle of the screen: only its task-list entry is seen.
  HWND window = CreateWindowExW(0, kWindowClass, WideFromCp932(title_).c_str(),
                                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                Screen::Width() / 2, Screen::Height() / 2, 0, 0, nullptr, nullptr, instance, this);
  if (!window) throw Exception(SystemErrorText(GetLastError()));
  handle_.Reset(window);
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
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  terminating_ = true;
}

bool TApplication::IsDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || !message.hwnd) return false;
  auto* form = dynamic_cast<TForm*>(TControl::FromHandle(GetAncestor(message.hwnd, GA_ROOT)));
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
  HWND active = GetActiveWindow();
  int result;
  {
    TaskWindowsDisabled disabled(handle_.Get());
    result = MessageBoxW(handle_.Get(), WideFromCp932(text).c_str(), WideFromCp932(caption).c_str(), flags);
  }
  if (active && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
  return result;
}

void TApplication::HandleException(const std::exception& error) {
  MessageBox(error.what(), title_, MB_OK | MB_ICONERROR);
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Application || (Application->handle_ && Application->handle_.Get() != window)) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    return Application->HandleMessage(window, message, wParam, lParam);
  } catch (const std::exception& error) {
    Application->HandleException(error);
    return 0;
  }
}

LRESULT TApplication::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
    case WM_SIZE:
      // Started minimized, the lock screen comes up when the user restores the application.
      if (wParam == SIZE_RESTORED && running_) ShowMainForm();
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace toolkit
