// The yardstick for mildan's start-up: the same visible work done with bare Win32 calls. A black
// popup over the screen with the two labels at its lower right, the taskbar hidden, a small
// captioned window with a label, a focused password box and an OK button, and a message loop;
// the same manifest (common controls 6, per-monitor DPI awareness); no COM, no CNG. OK ends it.
// Built as bare_timer, it also runs a coalescable timer as mildan's check does, with nothing to do.
#include <windows.h>

#include "Version.h"

namespace {

// Has to differ from IDOK, because the box's own notifications also reach DialogProc as
// WM_COMMAND, with this id in the low word.
constexpr int kEditId = 100;

// A negative height asks for the character height without internal leading, so -24 gives 24-pixel
// characters.
HFONT LabelFont(int height) {
  return CreateFontW(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, DEFAULT_QUALITY, 0,
                     L"ＭＳ Ｐゴシック");
}

// The cover's two labels, right-aligned at its lower right, as mildan's lock screen places them.
void PaintLabels(HWND window, HDC dc) {
  // Created at the first paint and reused by later ones, so repainting makes no new fonts.
  static const HFONT title = LabelFont(-24), version = LabelFont(-19);
  RECT client;
  GetClientRect(window, &client);
  // Otherwise each label would be drawn on a box of the DC's background colour, white by default,
  // over the black.
  SetBkMode(dc, TRANSPARENT);
  const struct {
    HFONT font;
    COLORREF color;
    int fromBottom;
    const wchar_t* text;
  } labels[] = {{title, RGB(0, 255, 0), 130, L"ミルダン　ｆｏｒ　ｗｉｎｄｏｗｓ"},
                {version, RGB(0, 255, 255), 100, L"Ｖｅｒｓｉｏｎ " MILDAN_PRODUCT_VERSION_TEXT}};
  for (const auto& label : labels) {
    SelectObject(dc, label.font);
    SetTextColor(dc, label.color);
    // Only the top edge differs per label: on a client 768 high the title starts at y = 638 and
    // the version at 668.
    RECT area{client.left, client.bottom - label.fromBottom, client.right, client.bottom};
    DrawTextW(dc, label.text, -1, &area, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
}

LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The class has no background brush, so the black comes from here. Returning 1 reports the
    // background as erased.
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      PaintLabels(window, dc);
      EndPaint(window, &paint);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// An ordinary window procedure, so what it doesn't handle goes to DefWindowProcW. Enter in the box
// also arrives as IDOK, sent by IsDialogMessageW in the message loop.
LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // The taskbar belongs to another process and would stay hidden after this one exits.
        // SW_SHOWNA shows it without activating it.
        ShowWindow(FindWindowW(L"Shell_TrayWnd", nullptr), SW_SHOWNA);
        PostQuitMessage(0);
        return 0;
      }
      break;
    // Swallowed, since DefWindowProcW would destroy the window; the close button and Alt+F4
    // therefore do nothing.
    case WM_CLOSE:
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Register(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

// Takes r as edges, not sizes: {24, 42, 209, 62} becomes a control 185 wide and 20 high. For a
// child window the menu parameter carries its id.
HWND Child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, RECT r, int id,
           HFONT font) {
  HWND child = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // The control uses the font without owning it, so the caller must keep it alive as long as the
  // control.
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  Register(L"BareCover", CoverProc, nullptr);
  // A system colour given as a class brush must be its index plus one.
  Register(L"BareDialog", DialogProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));

  // Disabled, so the cover takes no mouse or keyboard input.
  HWND cover = CreateWindowExW(0, L"BareCover", L"", WS_POPUP | WS_DISABLED, 0, 0, screenWidth, screenHeight,
                               nullptr, nullptr, instance, nullptr);
  ShowWindow(cover, SW_SHOW);
  ShowWindow(FindWindowW(L"Shell_TrayWnd", nullptr), SW_HIDE);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  // The client size, which the child coordinates below assume. AdjustWindowRectEx moves left and
  // top below zero, so the outer size has to be a difference of edges.
  RECT outer{0, 0, 240, 114};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // Being owned by the cover keeps the dialog above it.
  HWND dialog = CreateWindowExW(exStyle, L"BareDialog", L"ミルダン", style, (screenWidth - width) / 2,
                                (screenHeight - height) / 2, width, height, cover, nullptr, instance, nullptr);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, DEFAULT_QUALITY, 0,
                           L"ＭＳ Ｐゴシック");
  Child(dialog, L"Static", L"ミルダンのパスワードを入力してください。", SS_LEFT | SS_NOPREFIX, 0, {24, 12, 224, 24}, -1,
        font);
  HWND edit = Child(dialog, L"Edit", L"", WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, WS_EX_CLIENTEDGE,
                    {24, 42, 209, 62}, kEditId, font);
  Child(dialog, L"Button", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, {80, 76, 155, 101}, IDOK, font);
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
  // Comes after showing and activating the dialog, as activation puts the focus on the dialog
  // itself.
  SetFocus(edit);
#ifdef BARE_TIMER_MILLISECONDS
  // With no callback the ticks arrive as WM_TIMER, which DialogProc passes to DefWindowProcW.
  SetCoalescableTimer(dialog, 1, BARE_TIMER_MILLISECONDS, nullptr, BARE_TIMER_TOLERANCE);
#endif

  MSG message;
  // Ends on WM_QUIT (0) and also on an error (-1).
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles Tab and Enter and dispatches what it takes, so such a message must not be dispatched
    // again.
    if (IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The owned window goes before its owner, and the font after the controls that use it.
  DestroyWindow(dialog);
  DestroyWindow(cover);
  DeleteObject(font);
  return 0;
}
