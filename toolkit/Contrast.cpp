#include "Contrast.h"

#include <algorithm>

namespace toolkit {
namespace {

// x^2.4 for x in (0, 1], as the fifth root of x^12 by Newton's steps from x^2, which lies above it:
// the C library's pow would add 3 KiB to the program.
double ToThePower2Point4(double x) {
  const double square = x * x, fourth = square * square, twelfth = fourth * fourth * fourth;
  double root = square;
  for (int step = 0; step < 12; ++step) root = (4 * root + twelfth / (root * root * root * root)) / 5;
  return root;
}

// An sRGB channel's byte as linear light.
double Linear(std::uint32_t byte) {
  const double value = static_cast<double>(byte & 0xFF) / 255;
  return value <= 0.04045 ? value / 12.92 : ToThePower2Point4((value + 0.055) / 1.055);
}

}  // namespace

double RelativeLuminance(std::uint32_t colour) {
  return 0.2126 * Linear(colour) + 0.7152 * Linear(colour >> 8) + 0.0722 * Linear(colour >> 16);
}

double ContrastRatio(std::uint32_t first, std::uint32_t second) {
  const double a = RelativeLuminance(first) + 0.05, b = RelativeLuminance(second) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

bool ReadableOn(std::uint32_t colour, std::uint32_t face) { return ContrastRatio(colour, face) >= 4.5; }

}  // namespace toolkit
