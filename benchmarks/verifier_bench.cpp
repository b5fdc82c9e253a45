// Times making and checking a verifier at the default cost: the wait after the first-run setup's
// answer and after each entry in the unlock dialog.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Timing.h"
#include "lock/PasswordVerifier.h"

using bench::MedianMilliseconds;
using bench::Print;

namespace {
constexpr int kRuns = 5;
}  // namespace

int main() {
  const std::string password = "パスワード";
  const std::string verifier = MakePasswordVerifier(password);
  const std::string lookAlike =
      "$pbkdf2-sha256$4294967295$.6UI/S.nXIk8jcbdHx3Fhg$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44";
  bool ok = true;

  std::printf("median of %d runs, %u rounds\n", kRuns, text::kVerifierDefaultRounds);
  Print("MakePasswordVerifier", MedianMilliseconds(kRuns, [&] { ok &= !MakePasswordVerifier(password).empty(); }));
  Print("PasswordMatches, right password", MedianMilliseconds(kRuns, [&] { ok &= PasswordMatches(password, verifier); }));
  Print("PasswordMatches, wrong password", MedianMilliseconds(kRuns, [&] { ok &= !PasswordMatches("736041", verifier); }));
  Print("PasswordMatches, look-alike with 4294967295 rounds",
        MedianMilliseconds(kRuns, [&] { ok &= !PasswordMatches(password, lookAlike); }));
  if (!ok) {
    std::fputs("unexpected result\n", stderr);
    return 1;
  }
  return 0;
}
