// The whole screen as the user sees it, read pixel by pixel, and kept as a PNG for people to look at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Wait.h"

namespace e2e {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};
void PrintTo(const Rgb& colour, std::ostream* out);  // #RRGGBB in GoogleTest's messages

class Screenshot {
 public:
  // GetDC(nullptr) copied into a 32-bit DIB section.
  static Screenshot Capture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Screen coordinates.
  Rgb At(int x, int y) const;
  // How many pixels of the area (clipped to the screen) have that colour.
  long Count(const RECT& area, Rgb colour) const;
  // The smallest rectangle holding every pixel of that colour in the area; empty (all 0) if none.
  RECT Bounds(const RECT& area, Rgb colour) const;

  // The part of the picture inside the area (clipped to the screen), for a picture of one window.
  Screenshot Part(const RECT& area) const;

  // Writes NAME.png into the folder named by MILDAN_SCREENSHOTS (a Unix path is taken as Z:) and
  // returns its path; returns "" and writes nothing when that variable is not set.
  std::string Save(const std::string& name) const;

  bool operator==(const Screenshot&) const = default;

 private:
  template <typename Found>
  void ForEachPixel(const RECT& area, Rgb colour, Found found) const;

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, top row first
};

// Windows paint piece by piece: a capture taken as a window appears can show it half drawn.
// These capture again until the picture is ready.
Screenshot CaptureWhen(const std::function<bool(const Screenshot&)>& ready, const std::string& what,
                       Milliseconds timeout = kDefaultTimeout);
// Until two captures in a row are the same (for pictures that people will look at).
Screenshot CaptureSettled(Milliseconds timeout = kDefaultTimeout);

}  // namespace e2e
