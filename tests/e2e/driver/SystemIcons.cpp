/*
 * Recognises a message box's icon by drawing the system's icons and comparing them with the
 * screen. ShownIcon locates the icon's area, then captures the screen and tries each candidate
 * through Shows until one matches or time runs out. Shows has Drawn render the candidate on black
 * and on white to learn which pixels are opaque, and compares only those, so the box's background
 * does not matter.
 */
#include "SystemIcons.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "DriverError.h"
#include "MessageBoxes.h"
#include "Screenshot.h"
#include "WindowInfo.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

namespace e2e {
namespace {

struct Candidate {
  SystemIcon icon;
  WORD resource;  // IDI_HAND, IDI_EXCLAMATION, IDI_ASTERISK, IDI_QUESTION
  const char* name;
};
// Tried in this order, the first match winning; PrintTo takes its names from here too.
constexpr Candidate kCandidates[] = {{SystemIcon::kError, 32513, "error"},
                                     {SystemIcon::kWarning, 32515, "warning"},
                                     {SystemIcon::kInformation, 32516, "information"},
                                     {SystemIcon::kQuestion, 32514, "question"}};

// The icon drawn by us at the given size on a black or a white ground, 0x00RRGGBB top row first.
std::vector<std::uint32_t> Drawn(HICON icon, int width, int height, std::uint8_t ground) {
  toolkit::WindowDc screen(nullptr);
  testing_support::MemoryDc memory(CreateCompatibleDC(screen.Get()));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // Negative for top row first, the same layout as the screenshot's.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  toolkit::GdiObject bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memory || !bitmap || !bits) ThrowLastError("a bitmap to draw an icon in");
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  // Fills every byte with ground, so 0x00 gives black and 0xFF white.
  std::memset(bits, ground, pixels.size() * sizeof(std::uint32_t));
  {
    toolkit::SelectedObject selected(memory.Get(), bitmap.Get());
    DrawIconEx(memory.Get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    GdiFlush();
  }
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
  // The top byte is no part of the colour and starts out different on the two grounds; left in, it
  // could make equal colours compare as different.
  for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFFu;
  return pixels;
}

// Every pixel that the icon covers fully (the same on both grounds) is on the screen as drawn.
bool Shows(const Screenshot& shot, const RECT& area, WORD resource) {
  const HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(resource));  // shared: not destroyed
  if (!icon) return false;
  const int width = area.right - area.left, height = area.bottom - area.top;
  const auto onBlack = Drawn(icon, width, height, 0x00), onWhite = Drawn(icon, width, height, 0xFF);
  int covered = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = onBlack[static_cast<size_t>(y) * width + x];
      // An untouched pixel is 0x000000 on one ground and 0xFFFFFF on the other, and a
      // half-transparent one differs as well; both are skipped. An opaque red is 0xFF0000 on both
      // and is compared.
      if (pixel != onWhite[static_cast<size_t>(y) * width + x]) continue;
      ++covered;
      // At throws DriverError when this point is off the screen.
      const Rgb seen = shot.At(area.left + x, area.top + y);
      if (seen != Rgb{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                      static_cast<std::uint8_t>(pixel)}) {
        return false;
      }
    }
  }
  // With no opaque pixel nothing was compared, which must not count as a match.
  return covered > 0;
}

}  // namespace

void PrintTo(SystemIcon icon, std::ostream* out) {
  if (icon == SystemIcon::kNone) *out << "no icon";
  else if (icon == SystemIcon::kUnknown) *out << "an unknown icon";
  // kNone and kUnknown are not in the table, so the loop adds nothing to their text.
  for (const Candidate& candidate : kCandidates) {
    if (candidate.icon == icon) *out << "the " << candidate.name << " icon";
  }
}

SystemIcon ShownIcon(HWND box, Milliseconds timeout) {
  const HWND label = IconLabel(box);
  if (!label) return SystemIcon::kNone;
  // Measured once, before the loop, so the box has to stay in place meanwhile.
  const RECT area = ClientRectOnScreen(label);
  const ULONGLONG deadline = GetTickCount64() + timeout;
  // Even a timeout of 0 gets one capture; later rounds allow for a box that is not fully drawn
  // yet.
  do {
    const Screenshot shot = Screenshot::Capture();
    for (const Candidate& candidate : kCandidates) {
      if (Shows(shot, area, candidate.resource)) return candidate.icon;
    }
    Sleep(kPollInterval);
  } while (GetTickCount64() < deadline);
  return SystemIcon::kUnknown;
}

}  // namespace e2e
