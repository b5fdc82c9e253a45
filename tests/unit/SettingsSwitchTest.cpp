// Which command lines open the settings dialog. Plain byte handling, also built for this machine.
#include "text/SettingsSwitch.h"

#include <gtest/gtest.h>

namespace {

// Blanks around the argument and one matched pair of quotes are accepted, but blanks inside the
// quotes are not: " \"/SeTtInGs\" " opens the dialog and "\" /settings\"" does not.
TEST(SettingsSwitch, OnlyTheWholeArgumentInAnyCase) {
  const struct {
    const char* arguments;
    bool settings;
  } cases[] = {
      {"/settings", true},
      {"/SETTINGS", true},
      {"/Settings", true},
      {"  /settings\t", true},
      {"\"/settings\"", true},
      {" \"/SeTtInGs\" ", true},
      {"", false},
      {"settings", false},
      {"-settings", false},
      {"/setting", false},
      {"/settingsx", false},
      {"/settings x", false},
      {"/settings /settings", false},
      {"\"/settings", false},
      {"/settings\"", false},
      {"\" /settings\"", false},
      {"/watch 123 all", false},
      {"\xFF/settings", false},
      {"／ｓｅｔｔｉｎｇｓ", false},
  };
  for (const auto& c : cases) {
    // The brackets make an empty argument, or blanks at its ends, visible in a failure message.
    EXPECT_EQ(text::IsSettingsSwitch(c.arguments), c.settings) << "[" << c.arguments << "]";
  }
}

}  // namespace
