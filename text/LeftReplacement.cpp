#include "text/LeftReplacement.h"

#include "text/SettingMarks.h"
#include "text/VerifierText.h"

bool HoldsWholeVerifier(std::string_view storedPassword) {
  return ParsePasswordVerifier(UnwrapSetting(storedPassword)).has_value();
}
