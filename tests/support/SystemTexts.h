// The system's own text for an error code, as the tests expect it in mildan's messages: read with
// FormatMessageA here, not through the code under test.
#pragma once

#include <optional>
#include <string>

namespace testing_support {

// The text without its final blanks, line breaks and full stops ("." and "。"); nothing when the
// system has none for the code.
std::optional<std::string> SystemTextTrimmed(unsigned long code);

}  // namespace testing_support
