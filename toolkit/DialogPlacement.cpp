#include "DialogPlacement.h"

#include <algorithm>

#include "Application.h"
#include "Control.h"
#include "Window.h"

namespace toolkit {

RECT Centred(LONG width, LONG height, const RECT& display) {
  const LONG left = std::max(display.left, display.left + (display.right - display.left - width) / 2);
  const LONG top = std::max(display.top, display.top + (display.bottom - display.top - height) / 2);
  return RECT{left, top, left + width, top + height};
}

RECT PlaceWhole(const RECT& window, const RECT& display) {
  if (window.left >= display.left && window.top >= display.top && window.right <= display.right &&
      window.bottom <= display.bottom) {
    return window;
  }
  return Centred(window.right - window.left, window.bottom - window.top, display);
}

void CentreForm(TControl& form, const RECT& display) {
  const int width = form.Width(), height = form.Height();
  const RECT placed = Centred(width, height, display);
  form.SetBounds(placed.left, placed.top, width, height);
  if (form.Width() == width && form.Height() == height) return;
  const RECT again = Centred(form.Width(), form.Height(), display);
  form.SetBounds(again.left, again.top, form.Width(), form.Height());
}

void CentreIfCut(HWND dialog, const RECT& display) {
  RECT bounds;
  if ((GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION) != WS_CAPTION || !GetWindowRect(dialog, &bounds) ||
      bounds.right <= bounds.left || bounds.bottom <= bounds.top) {
    return;
  }
  const RECT placed = PlaceWhole(bounds, display);
  if (placed.left == bounds.left && placed.top == bounds.top) return;
  // A form keeps its bounds itself; any other window is moved directly.
  if (TControl* form = TControl::FromHandle(dialog)) {
    CentreForm(*form, display);
  } else {
    SetWindowPos(dialog, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CentreCutDialogs(const RECT& display) {
  for (HWND dialog : VisibleWindowsOfThisThread()) CentreIfCut(dialog, display);
}

void KeepBehindDialogs(const std::vector<HWND>& covers) {
  const std::vector<HWND> windows = WindowsOfThisThread();  // the one in front first
  const auto isCover = [&](HWND window) { return std::find(covers.begin(), covers.end(), window) != covers.end(); };
  // The application's window owns the others: it is behind them all.
  const auto hindmost = std::find_if(windows.rbegin(), windows.rend(), [&](HWND window) {
    return IsWindowVisible(window) && !isCover(window) && window != Application->Handle();
  });
  if (hindmost == windows.rend()) return;
  for (auto window = windows.begin(); window != hindmost.base() - 1; ++window) {
    if (isCover(*window)) {
      SetWindowPos(*window, *hindmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
  }
}

}  // namespace toolkit
