// The system's own text for an error code, so that errors are not invented by us.
#pragma once

#include <optional>
#include <string>

namespace toolkit {

// FormatMessageA's text for the code without trailing blanks, line breaks and full stops;
// nothing when the system has no text for it.
std::optional<std::string> SystemMessage(unsigned long code);

// SystemMessage, or "エラー " and the code in eight hexadecimal digits when there is none.
std::string SystemErrorText(unsigned long code);

// The code's low 32 bits as eight lower-case hexadecimal digits, as the fallback texts show it.
std::string EightHexDigits(unsigned long code);

}  // namespace toolkit
