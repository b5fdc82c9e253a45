#include "InputQuery.h"

#include <windows.h>

#include <optional>

#include "Application.h"
#include "Cp932.h"
#include "Exception.h"
#include "Graphics.h"
#include "Raii.h"
#include "Screen.h"
#include "Secret.h"
#include "SystemErrorText.h"
#include "TaskWindows.h"

namespace toolkit {
namespace {

constexpr wchar_t kWindowClass[] = L"TInputQuery";
constexpr int kEditId = 100;
constexpr int kMaxLength = 255;

// Layout at 96 pixels per inch.
constexpr int kClientWidth = 300, kClientHeight = 106;
constexpr RECT kPromptRect{12, 12, 288, 30};
constexpr RECT kEditRect{12, 34, 288, 56};
constexpr RECT kOkRect{130, 70, 205, 95};
constexpr RECT kCancelRect{213, 70, 288, 95};

class InputQueryWindow {
 public:
  InputQueryWindow(const std::string& caption, const std::string& prompt, const std::string& value);
  std::optional<std::string> Run();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND AddControl(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle, RECT rect, int id);
  void Finish(bool confirmed);

  int pixelsPerInch_ = Screen::PixelsPerInch();
  TFont font_;
  WindowHandle window_;
  HWND edit_ = nullptr;
  bool done_ = false;
  std::optional<std::string> answer_;
};

int Scale(int value, int pixelsPerInch) { return MulDiv(value, pixelsPerInch, 96); }

InputQueryWindow::InputQueryWindow(const std::string& caption, const std::string& prompt, const std::string& value) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (!GetClassInfoExW(instance, kWindowClass, &windowClass)) {
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass)) throw Exception(SystemErrorText(GetLastError()));
  }
  font_.Height = Scale(font_.Height, pixelsPerInch_);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  RECT outer{0, 0, Scale(kClientWidth, pixelsPerInch_), Scale(kClientHeight, pixelsPerInch_)};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  HWND window = CreateWindowExW(exStyle, kWindowClass, WideFromCp932(caption).c_str(), style,
                                (Screen::Width() - width) / 2, (Screen::Height() - height) / 2, width, height,
                                Application->Handle(), nullptr, instance, this);
  if (!window) throw Exception(SystemErrorText(GetLastError()));
  window_.Reset(window);

  AddControl(L"Static", WideFromCp932(prompt), SS_LEFT | SS_NOPREFIX, 0, kPromptRect, -1);
  edit_ = AddControl(L"Edit", WideFromCp932(value), WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kEditRect, kEditId);
  SendMessageW(edit_, EM_SETLIMITTEXT, kMaxLength, 0);
  SendMessageW(edit_, EM_SETSEL, 0, -1);
  AddControl(L"Button", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, kOkRect, IDOK);
  AddControl(L"Button", WideFromCp932("キャンセル"), WS_TABSTOP | BS_PUSHBUTTON, 0, kCancelRect, IDCANCEL);
}

HWND InputQueryWindow::AddControl(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle,
                                  RECT rect, int id) {
  HWND control = CreateWindowExW(
      exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, Scale(rect.left, pixelsPerInch_),
      Scale(rect.top, pixelsPerInch_), Scale(rect.right - rect.left, pixelsPerInch_),
      Scale(rect.bottom - rect.top, pixelsPerInch_), window_.Get(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!control) throw Exception(SystemErrorText(GetLastError()));
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  return control;
}

std::optional<std::string> InputQueryWindow::Run() {
  HWND previous = GetActiveWindow();
  {
    TaskWindowsDisabled disabled(window_.Get());
    ShowWindow(window_.Get(), SW_SHOW);
    SetForegroundWindow(window_.Get());
    SetFocus(edit_);
    while (!done_) {
      MSG message;
      if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
        // The application was told to end: pass the request on to the main loop.
        PostQuitMessage(static_cast<int>(message.wParam));
        answer_.reset();
        break;
      }
      if (IsDialogMessageW(window_.Get(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  ShowWindow(window_.Get(), SW_HIDE);
  if (previous && IsWindow(previous) && IsWindowVisible(previous)) SetActiveWindow(previous);
  return std::move(answer_);
}

void InputQueryWindow::Finish(bool confirmed) {
  done_ = true;
  if (!confirmed) return;
  const int length = GetWindowTextLengthW(edit_);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  WipedOnExit wipe(text);
  text.resize(static_cast<size_t>(GetWindowTextW(edit_, text.data(), length + 1)));
  answer_ = Cp932FromWide(text);
}

LRESULT CALLBACK InputQueryWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* dialog = reinterpret_cast<InputQueryWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (dialog) {
    switch (message) {
      case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
      case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
          dialog->Finish(LOWORD(wParam) == IDOK);
          return 0;
        }
        break;
      case WM_CLOSE:
        dialog->Finish(false);
        return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  if (Application->Terminating()) return false;
  InputQueryWindow dialog(caption, prompt, value);
  std::optional<std::string> answer = dialog.Run();
  if (!answer) return false;
  value = std::move(*answer);
  return true;
}

}  // namespace toolkit
