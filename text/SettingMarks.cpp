/*
 * Puts a value between two mark bytes, and takes one such layer or one pair of double quotation
 * marks off again.
 */
#include "text/SettingMarks.h"

namespace text {

namespace {

constexpr char kOpenMark = '\xA2';
constexpr char kCloseMark = '\xA3';

}  // namespace

std::string WrapSetting(std::string_view value) {
  std::string text;
  text.reserve(value.size() + 2);
  text += kOpenMark;
  text += value;
  text += kCloseMark;
  return text;
}

std::string UnwrapSetting(std::string_view text) {
  // A lone quotation mark is both front and back, but no pair.
  if (text.size() >= 2 && ((text.front() == '"' && text.back() == '"') ||
                           (text.front() == kOpenMark && text.back() == kCloseMark))) {
    text = text.substr(1, text.size() - 2);
  }
  return std::string(text);
}

}  // namespace text
