// The system's own text for an error code, so that errors are not invented by us.
#pragma once

#include <optional>
#include <string>

namespace toolkit {

// FormatMessageA's text for the code without trailing blanks, line breaks and full stops;
// nothing when the system has no text for it.
std::optional<std::string> SystemMessage(unsigned long code);

// SystemMessage, or "エラー %.8x" when there is none.
std::string SystemErrorText(unsigned long code);

}  // namespace toolkit
