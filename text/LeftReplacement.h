// A write of the settings file cut short after the old file went (a crash or power cut on FAT or
// exFAT, where a replacing rename is two steps) leaves only its replacement, "mildan.ini.new":
// whether that file is whole enough to be the settings file.
#pragma once

#include <string_view>

namespace text {

// The replacement's Password as the settings file's reader gives it (marks and all): taken only
// when it reads back as a whole verifier. A file cut anywhere before the verifier's end is not.
bool HoldsWholeVerifier(std::string_view storedPassword);

}  // namespace text
