#include "Screenshot.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "DriverError.h"
#include "Png.h"
#include "Text.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

namespace e2e {

void PrintTo(const Rgb& colour, std::ostream* out) {
  // Seven characters, such as #FF8000, and the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  *out << text;
}

Screenshot Screenshot::Capture() {
  Screenshot shot;
  shot.left_ = GetSystemMetrics(SM_XVIRTUALSCREEN);
  shot.top_ = GetSystemMetrics(SM_YVIRTUALSCREEN);
  shot.width_ = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  shot.height_ = GetSystemMetrics(SM_CYVIRTUALSCREEN);

  toolkit::WindowDc screen(nullptr);
  if (!screen.Get()) ThrowLastError("GetDC of the screen");
  testing_support::MemoryDc memory(CreateCompatibleDC(screen.Get()));
  if (!memory) ThrowLastError("CreateCompatibleDC");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.width_;
  info.bmiHeader.biHeight = -shot.height_;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  toolkit::GdiObject bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) ThrowLastError("CreateDIBSection");
  {
    toolkit::SelectedObject selected(memory.Get(), bitmap.Get());
    // CAPTUREBLT brings layered windows into the copy as well.
    if (!BitBlt(memory.Get(), 0, 0, shot.width_, shot.height_, screen.Get(), shot.left_, shot.top_,
                SRCCOPY | CAPTUREBLT)) {
      ThrowLastError("BitBlt from the screen");
    }
    // GDI may batch its drawing; the bits are read directly below, so the copy must be finished
    // first.
    GdiFlush();
  }
  shot.pixels_.resize(static_cast<size_t>(shot.width_) * shot.height_);
  // Rows of 32-bit pixels need no padding, so the picture is one contiguous block.
  std::memcpy(shot.pixels_.data(), bits, shot.pixels_.size() * sizeof(std::uint32_t));
  for (std::uint32_t& pixel : shot.pixels_) pixel &= 0x00FFFFFFu;  // BI_RGB leaves the top byte undefined
  return shot;
}

Rgb Screenshot::At(int x, int y) const {
  // With left_ = -1920, x = -1900 is column 20.
  const int column = x - left_, row = y - top_;
  if (column < 0 || row < 0 || column >= width_ || row >= height_) {
    throw DriverError("pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is off the screen");
  }
  const std::uint32_t pixel = pixels_[static_cast<size_t>(row) * width_ + column];
  return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
          static_cast<std::uint8_t>(pixel)};
}

// Calls found(x, y) for each pixel of that colour in the area, clipped to the screen.
template <typename Found>
void Screenshot::ForEachPixel(const RECT& area, Rgb colour, Found found) const {
  const std::uint32_t wanted = (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
  // Right and bottom are exclusive, as usual for a RECT; an area that is empty or wholly off the
  // screen calls nothing.
  for (int y = std::max(area.top, static_cast<LONG>(top_)); y < std::min(area.bottom, static_cast<LONG>(top_ + height_)); ++y) {
    for (int x = std::max(area.left, static_cast<LONG>(left_)); x < std::min(area.right, static_cast<LONG>(left_ + width_)); ++x) {
      if (pixels_[static_cast<size_t>(y - top_) * width_ + (x - left_)] == wanted) found(x, y);
    }
  }
}

long Screenshot::Count(const RECT& area, Rgb colour) const {
  long count = 0;
  ForEachPixel(area, colour, [&](int, int) { ++count; });
  return count;
}

RECT Screenshot::Bounds(const RECT& area, Rgb colour) const {
  // Starts inside out so that the first match sets all four sides; left still at LONG_MAX
  // afterwards means no match.
  RECT found{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  ForEachPixel(area, colour, [&](LONG x, LONG y) {
    // The + 1 makes right and bottom exclusive: a single pixel at (5,7) gives {5, 7, 6, 8}.
    found = RECT{std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                 std::max(found.bottom, y + 1)};
  });
  return found.left == LONG_MAX ? RECT{0, 0, 0, 0} : found;
}

Screenshot Screenshot::Part(const RECT& area) const {
  Screenshot part;
  part.left_ = std::max(static_cast<int>(area.left), left_);
  part.top_ = std::max(static_cast<int>(area.top), top_);
  part.width_ = std::max(0, std::min(static_cast<int>(area.right), left_ + width_) - part.left_);
  part.height_ = std::max(0, std::min(static_cast<int>(area.bottom), top_ + height_) - part.top_);
  part.pixels_.reserve(static_cast<size_t>(part.width_) * part.height_);
  for (int y = part.top_; y < part.top_ + part.height_; ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y - top_) * width_ + (part.left_ - left_);
    part.pixels_.insert(part.pixels_.end(), row, row + part.width_);
  }
  return part;
}

std::string Screenshot::Save(const std::string& name) const {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"MILDAN_SCREENSHOTS", folder, MAX_PATH);
  // A value too long for the buffer is treated like an unset variable.
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring path(folder, length);
  if (path.front() == L'/') path = L"Z:" + path;  // Wine's drive for the Unix root
  // The separator follows the path's own style: "Z:/shots" gets a slash, "C:\shots" a backslash.
  if (path.back() != L'/' && path.back() != L'\\') path += path.find(L'/') != std::wstring::npos ? L'/' : L'\\';
  path += Wide(name) + L".png";

  const std::string png = EncodePng(width_, height_, pixels_);
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing writes what is still buffered, so the check after it also catches a failure at that
  // point.
  out.close();
  if (!out) throw DriverError("cannot write the screenshot " + Utf8(path));
  return Utf8(path);
}

Screenshot CaptureWhen(const std::function<bool(const Screenshot&)>& ready, const std::string& what,
                       Milliseconds timeout) {
  Screenshot shot;
  WaitUntil(
      [&] {
        // Kept outside the lambda so that the caller gets the very picture that ready accepted,
        // not a later one.
        shot = Screenshot::Capture();
        return ready(shot);
      },
      what, timeout);
  return shot;
}

Screenshot CaptureSettled(Milliseconds timeout) {
  Screenshot previous = Screenshot::Capture();
  return CaptureWhen(
      [&](const Screenshot& shot) {
        // Compares position and size as well as pixels. For pictures A, B, B the first comparison
        // fails, B becomes previous, and the second succeeds.
        const bool same = shot == previous;
        previous = shot;
        return same;
      },
      "the screen to stop changing", timeout);
}

}  // namespace e2e
