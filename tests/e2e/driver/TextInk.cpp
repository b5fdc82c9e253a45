/*
 * Checks whether a rectangle of a screenshot shows a given text by drawing that text afresh and
 * comparing shapes. The expected text goes white on black into an off-screen bitmap, which is
 * reduced to its fully white pixels and cropped to their bounds. The two sizes are compared first,
 * then the two rectangles pixel by pixel. Where the line stands on the screen plays no part, as
 * both sides start at the corner of their own ink.
 */
#include "TextInk.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DriverError.h"
#include "Text.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

namespace e2e {
namespace {

// The text's ink: which pixels of its bounds it covers whole.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> covered;  // top row first
  bool At(int x, int y) const { return covered[static_cast<size_t>(y) * width + x]; }
};

Ink InkOfText(const std::wstring& text, const FontSpec& spec) {
  LOGFONTW logFont{};
  logFont.lfHeight = spec.height;
  logFont.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  logFont.lfCharSet = SHIFTJIS_CHARSET;
  logFont.lfQuality = DEFAULT_QUALITY;
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
  // stays terminated even when cut.
  spec.face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
  const toolkit::GdiObject font(CreateFontIndirectW(&logFont));
  if (!font) ThrowLastError("CreateFontIndirectW");

  toolkit::WindowDc screen(nullptr);
  testing_support::MemoryDc memory(CreateCompatibleDC(screen.Get()));
  if (!memory) ThrowLastError("CreateCompatibleDC");
  // Selected before the measuring below, which uses whatever font the DC holds.
  const toolkit::SelectedObject selectedFont(memory.Get(), font.Get());
  SIZE extent{};
  GetTextExtentPoint32W(memory.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
  // Room around the text for ink that reaches past its advance (italic overhangs, bold).
  const int margin = 8, width = extent.cx + 2 * margin, height = extent.cy + 2 * margin;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const toolkit::GdiObject bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) ThrowLastError("CreateDIBSection");
  std::memset(bits, 0, static_cast<size_t>(width) * height * 4);
  {
    const toolkit::SelectedObject selectedBitmap(memory.Get(), bitmap.Get());
    SetTextColor(memory.Get(), RGB(255, 255, 255));
    SetBkMode(memory.Get(), TRANSPARENT);
    // DrawTextW clips to this rectangle, so it runs to the bitmap's right and bottom edges to keep
    // overhanging ink.
    RECT area{margin, margin, width, height};
    DrawTextW(memory.Get(), text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_NOPREFIX);
    // GDI may batch its drawing; the bits must not be read directly before the batch is flushed.
    GdiFlush();
  }
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  // The top byte carries no colour in this format and is masked off. Smoothed edge pixels are less
  // than full white and do not count as ink.
  const auto whole = [&](int x, int y) { return (pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFFu) == 0xFFFFFFu; };
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!whole(x, y)) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      // Right and bottom are exclusive: ink in columns 8 to 11 gives left 8, right 12 and a width
      // of 4.
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  Ink ink;
  // Nothing fully white, as for an empty text, gives a 0x0 ink.
  if (left == INT_MAX) return ink;
  ink.width = right - left;
  ink.height = bottom - top;
  ink.covered.resize(static_cast<size_t>(ink.width) * ink.height);
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) ink.covered[static_cast<size_t>(y) * ink.width + x] = whole(left + x, top + y);
  }
  return ink;
}

}  // namespace

std::string InkDiffersFromText(const Screenshot& shot, const RECT& ink, Rgb colour, const std::wstring& text,
                               const FontSpec& font) {
  const Ink expected = InkOfText(text, font);
  const int width = ink.right - ink.left, height = ink.bottom - ink.top;
  // Equal sizes are also what keeps expected.At within its vector in the loop below.
  if (width != expected.width || height != expected.height) {
    return "the ink is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, the text's \"" +
           Utf8(text) + "\" " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
  }
  long differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Counts both kinds of mismatch: ink where the text has none, and text where the screen has
      // no ink.
      if ((shot.At(ink.left + x, ink.top + y) == colour) != expected.At(x, y)) ++differing;
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " of the ink's " + std::to_string(width * height) +
         " pixels differ from the text's \"" + Utf8(text) + "\"";
}

}  // namespace e2e
