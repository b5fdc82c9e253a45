// The end of a message text trimmed, for texts that are code page 932 byte strings.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The text without trailing blanks, tabs, line breaks and full stops (ASCII, and the
// ideographic "。"), nor a lead byte left alone at its end. Only whole characters come off.
std::string TrimMessageEnd(std::string_view text);

}  // namespace text
