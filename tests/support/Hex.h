// Bytes written as hexadecimal digits, for test tables and the probes' command lines.
#pragma once

#include <string>

namespace testing_support {

// Two lower-case digits per byte.
std::string Hex(const std::string& bytes);
// The bytes that the digits spell; throws std::invalid_argument on an odd length or a non-digit.
std::string FromHex(const std::string& text);

}  // namespace testing_support
