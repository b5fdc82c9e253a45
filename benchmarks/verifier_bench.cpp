// Times making and checking a verifier at the default cost: the wait after the first-run setup's
// answer and after each entry in the unlock dialog.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lock/PasswordVerifier.h"

namespace {

constexpr int kRuns = 5;

// <chrono> does not compile with code page 932 literals (its "µs"); the counter is the same clock.
double NowMilliseconds() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double MedianMilliseconds(const std::function<void()>& work) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const double start = NowMilliseconds();
    work();
    times.push_back(NowMilliseconds() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void Print(const char* what, double milliseconds) {
  std::printf("%-52s %9.1f ms\n", what, milliseconds);
  std::fflush(stdout);
}

}  // namespace

int main() {
  const std::string password = "パスワード";
  const std::string verifier = MakePasswordVerifier(password);
  const std::string lookAlike =
      "$pbkdf2-sha256$4294967295$.6UI/S.nXIk8jcbdHx3Fhg$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44";
  bool ok = true;

  std::printf("median of %d runs, %u rounds\n", kRuns, kVerifierDefaultRounds);
  Print("MakePasswordVerifier", MedianMilliseconds([&] { ok &= !MakePasswordVerifier(password).empty(); }));
  Print("PasswordMatches, right password", MedianMilliseconds([&] { ok &= PasswordMatches(password, verifier); }));
  Print("PasswordMatches, wrong password", MedianMilliseconds([&] { ok &= !PasswordMatches("736041", verifier); }));
  Print("PasswordMatches, look-alike with 4294967295 rounds",
        MedianMilliseconds([&] { ok &= !PasswordMatches(password, lookAlike); }));
  if (!ok) {
    std::fputs("unexpected result\n", stderr);
    return 1;
  }
  return 0;
}
