// The command line that opens the settings dialog: "/settings", in any case, as the whole
// argument (blanks around it, or quotation marks, as a shell or a shortcut may pass it).
#pragma once

#include <string_view>

namespace text {

// arguments: the command line after the program's name.
bool IsSettingsSwitch(std::string_view arguments);

}  // namespace text
