/*
 * Takes off one layer of marks, then lets ParsePasswordVerifier decide.
 */
#include "text/LeftReplacement.h"

#include "text/SettingMarks.h"
#include "text/VerifierText.h"

namespace text {

bool HoldsWholeVerifier(std::string_view storedPassword) {
  return ParsePasswordVerifier(UnwrapSetting(storedPassword)).has_value();
}

}  // namespace text
