// Whether bytes are UTF-8: editors take a file without a byte-order mark for UTF-8 when it is
// well formed as a whole and holds a character outside ASCII.
#pragma once

#include <string_view>

namespace text {

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF. Empty and ASCII
// text are well formed.
bool IsWellFormedUtf8(std::string_view bytes);

// Well formed with at least one multi-byte sequence: what editors read as UTF-8 when no
// byte-order mark says so.
bool IsUtf8Text(std::string_view bytes);

}  // namespace text
