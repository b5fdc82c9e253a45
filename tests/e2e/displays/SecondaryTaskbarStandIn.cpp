// Stands in for the shell's taskbar of a second display, which this test desktop lacks: a visible
// window of its class along the bottom of the first display that is not the primary, painted
// blue so that a screenshot shows whether it is seen. Ends when its window is closed. With the
// argument "hidden" it is made hidden, for a test to show it when it needs it shown.
#include <windows.h>

#include <cwchar>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 200);

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK FindSecondary(HMONITOR monitor, HDC, RECT*, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY)) {
    *reinterpret_cast<RECT*>(found) = info.rcMonitor;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  RECT display{};
  EnumDisplayMonitors(nullptr, nullptr, FindSecondary, reinterpret_cast<LPARAM>(&display));
  if (display.right <= display.left) return 2;  // one display only

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = CreateSolidBrush(kBlue);
  windowClass.lpszClassName = L"Shell_SecondaryTrayWnd";
  if (!RegisterClassExW(&windowClass)) return 1;
  constexpr int kHeight = 30;
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP,
                                display.left, display.bottom - kHeight, display.right - display.left, kHeight,
                                nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  // Like a taskbar that has been up for a while, it does not hold the foreground: on this bench's
  // X server without a window manager, a hidden window that holds it hands it to the desktop.
  if (std::wcscmp(arguments, L"hidden") != 0) ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
