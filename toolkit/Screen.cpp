#include "Screen.h"

#include <windows.h>

#include "Raii.h"

namespace toolkit::Screen {

int Width() { return GetSystemMetrics(SM_CXSCREEN); }
int Height() { return GetSystemMetrics(SM_CYSCREEN); }

int PixelsPerInch() {
  WindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

}  // namespace toolkit::Screen
