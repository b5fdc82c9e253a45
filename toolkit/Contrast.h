// How well one colour stands out from another, as WCAG 2 measures it for text. Colours are
// 0x00BBGGRR values (COLORREF); no Windows code.
#pragma once

#include <cstdint>

namespace toolkit {

// WCAG 2's relative luminance: 0 for black, 1 for white.
double RelativeLuminance(std::uint32_t colour);

// WCAG 2's contrast ratio, from 1 (the same luminance) to 21 (black and white), in either order.
double ContrastRatio(std::uint32_t first, std::uint32_t second);

// Whether text in that colour can be read on that face: at least WCAG 2's 4.5 : 1.
bool ReadableOn(std::uint32_t colour, std::uint32_t face);

}  // namespace toolkit
