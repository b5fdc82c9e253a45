// A hook of the tests', loaded by the system into every program of the desktop while a test holds
// it: it refuses the activation of mildan's lock screen, as Windows refuses the foreground to a
// program that starts in the background (at sign-in, say). Wine never refuses it on its own.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK RefuseLockScreenActivation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    wchar_t name[16];
    if (GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16) && lstrcmpW(name, L"TForm1") == 0) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
