// How the settings file component stores a string value: between the marks 0xA2 and 0xA3, so
// that blanks at its ends survive the profile functions.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::string WrapSetting(std::string_view value);

// Takes off one layer: the marks, or the quotation marks that the profile read left.
std::string UnwrapSetting(std::string_view text);

}  // namespace text
