// Which replacement left alone by a write cut short is taken as the settings file. Plain byte
// handling, also built for this machine.
#include "text/LeftReplacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Prefix, rounds, salt and checksum, parted by dollar signs. The cases below cut it by position:
// the last dollar sign ends the salt, so keeping the text up to and including it leaves an empty
// checksum.
const std::string kVerifier =
    "$pbkdf2-sha256$6400$.6UI/S.nXIk8jcbdHx3Fhg$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44";

// The marks may be missing on both sides, or be quotation marks, but an opening 0xA2 without its
// 0xA3 refuses even a complete verifier: the write stopped before its end.
TEST(LeftReplacement, OnlyAWholeVerifierIsTaken) {
  const struct {
    const char* name;
    std::string stored;
    bool taken;
  } cases[] = {
      {"whole, between the marks", "\xA2" + kVerifier + "\xA3", true},
      {"whole, without marks", kVerifier, true},
      {"whole, in quotation marks", "\"" + kVerifier + "\"", true},
      {"cut before the closing mark", "\xA2" + kVerifier, false},
      {"cut in the checksum", "\xA2" + kVerifier.substr(0, kVerifier.size() - 1), false},
      {"cut after the salt", "\xA2" + kVerifier.substr(0, kVerifier.rfind('$') + 1), false},
      {"cut after the prefix", "\xA2$pbkdf2-sha256$", false},
      {"a blank after it", "\xA2" + kVerifier + " \xA3", false},
      {"a clear-text password", "\xA2password\xA3", false},
      {"the built-in master code", "\xA2" "736041\xA3", false},
      {"empty", "", false},
      {"the marks alone", "\xA2\xA3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(text::HoldsWholeVerifier(c.stored), c.taken) << c.name;
}

}  // namespace
