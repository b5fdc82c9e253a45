/*
 * Trims the outer blanks, takes off one pair of quotation marks and compares all that is left with
 * the switch. Blanks inside the quotation marks stay and prevent a match.
 */
#include "SettingsSwitch.h"

namespace text {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The word is ASCII: a byte of a double-byte character never matches it.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); i++) {
    // Only text is folded, so word must be given in lower case.
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

bool IsSettingsSwitch(std::string_view arguments) {
  while (!arguments.empty() && IsBlank(arguments.front())) arguments.remove_prefix(1);
  while (!arguments.empty() && IsBlank(arguments.back())) arguments.remove_suffix(1);
  if (arguments.size() >= 2 && arguments.front() == '"' && arguments.back() == '"') {
    arguments = arguments.substr(1, arguments.size() - 2);
  }
  return EqualsIgnoringAsciiCase(arguments, "/settings");
}

}  // namespace text
