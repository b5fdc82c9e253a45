// A PNG file of 24-bit pixels, so that screenshots open in any viewer. The image data is stored
// uncompressed (deflate's stored blocks): simple and exact, at the cost of size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// pixels: 0x00RRGGBB, top row first.
std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace e2e
