// The driver's own test subject: the system's message box, or a small form whose labels report the
// keys and clicks that reached it. Like mildan.exe, it reads its mode from the .ini beside it.
#include <windows.h>

#include <cwchar>
#include <string>

#include "TargetIds.h"
#include "toolkit/Raii.h"

namespace {

std::wstring IniPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring ini(path, length);
  return ini.substr(0, ini.rfind(L'.')) + L".ini";
}

// The fallback is returned when the file, the section or the key is missing. The buffer limits a
// value to 63 characters.
std::wstring Setting(const wchar_t* key, const wchar_t* fallback) {
  wchar_t value[64];
  GetPrivateProfileStringW(L"Target", key, fallback, value, 64, IniPath().c_str());
  return value;
}

UINT IconStyle() {
  const std::wstring icon = Setting(L"Icon", L"none");
  if (icon == L"error") return MB_ICONERROR;
  if (icon == L"warning") return MB_ICONWARNING;
  if (icon == L"information") return MB_ICONINFORMATION;
  if (icon == L"question") return MB_ICONQUESTION;
  // Reached by "none" and by any unknown name, giving a box without an icon.
  return 0;
}

int RunMessageBox() {
  const int answer = MessageBoxW(nullptr, target::kBoxText, target::kBoxCaption, MB_OKCANCEL | IconStyle());
  // Written before the process ends, so a test that has waited for the exit can read it.
  WritePrivateProfileStringW(L"Target", L"Answer", std::to_wstring(answer).c_str(), IniPath().c_str());
  return answer;
}

LRESULT CALLBACK FormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == target::kButtonId && HIWORD(wParam) == BN_CLICKED) {
        // The count lives in its label: no state of our own.
        SetDlgItemInt(form, target::kClickLogId, GetDlgItemInt(form, target::kClickLogId, nullptr, FALSE) + 1, FALSE);
        // Does not return until the box is answered, so whoever sent the click by a blocking
        // message would be held that long. The count above is already raised by then.
        MessageBoxW(form, target::kClickedText, target::kFormCaption, MB_OK | MB_ICONINFORMATION);
        return 0;
      }
      break;
    case WM_DESTROY:
      // Ends the loop in RunForm and becomes the exit code of the process.
      PostQuitMessage(target::kClosedExitCode);
      return 0;
  }
  return DefWindowProcW(form, message, wParam, lParam);
}

// For a child window the menu argument carries the control's id, by which the labels are later
// updated and the tests find the controls.
HWND Child(HWND form, const wchar_t* className, const wchar_t* text, DWORD style, int id, int y, int width) {
  return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 20, y, width, 26, form,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// "3: 0D Shift Ctrl": the third key, with the modifiers down when it arrived.
void LogKey(HWND form, WPARAM key, int count) {
  wchar_t text[64];
  // GetKeyState is negative for a key that was down as of the message being handled, even if it
  // has been released since. The code is padded to two digits, so Enter reads 0D.
  std::swprintf(text, 64, L"%d: %02X%ls%ls%ls", count, static_cast<unsigned>(key),
                GetKeyState(VK_SHIFT) < 0 ? L" Shift" : L"", GetKeyState(VK_CONTROL) < 0 ? L" Ctrl" : L"",
                GetKeyState(VK_MENU) < 0 ? L" Alt" : L"");
  SetDlgItemTextW(form, target::kKeyLogId, text);
}

int RunForm(int show) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The window class paints with this brush, so it has to outlive the message loop.
  toolkit::GdiObject background(CreateSolidBrush(target::kBackground));
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = FormProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(background.Get());
  windowClass.lpszClassName = target::kFormClass;
  RegisterClassExW(&windowClass);

  HWND form = CreateWindowExW(0, target::kFormClass, target::kFormCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU |
                              WS_MINIMIZEBOX, 100, 100, 480, 320, nullptr, nullptr, instance, nullptr);
  // The order of creation is also the Tab order: edit box, password box, button.
  HWND edit = Child(form, L"Edit", target::kInitialText, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, target::kEditId, 20, 240);
  Child(form, L"Edit", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, target::kPasswordId, 60, 240);
  Child(form, L"Button", target::kButtonText, WS_TABSTOP | BS_PUSHBUTTON, target::kButtonId, 100, 100);
  Child(form, L"Static", L"", 0, target::kKeyLogId, 150, 240);
  Child(form, L"Static", L"0", 0, target::kClickLogId, 190, 100);
  ShowWindow(form, show);
  SetFocus(edit);
  // From 0 to -1 selects the whole text.
  SendMessageW(edit, EM_SETSEL, 0, -1);

  MSG message;
  int keys = 0;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Typed characters, Backspace and the modifiers themselves are not logged.
    if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && message.wParam != VK_PACKET &&
        message.wParam != VK_BACK && message.wParam != VK_SHIFT && message.wParam != VK_CONTROL &&
        message.wParam != VK_MENU) {
      // Logged before IsDialogMessageW, which consumes the keys it handles itself, such as Tab,
      // Enter and Esc.
      LogKey(form, message.wParam, ++keys);
    }
    if (!IsDialogMessageW(form, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The loop ended on WM_QUIT, whose wParam holds the code given to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  // Any mode other than "messagebox", a missing one included, opens the form.
  return Setting(L"Mode", L"form") == L"messagebox" ? RunMessageBox() : RunForm(show);
}
