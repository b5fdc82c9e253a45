// Makes and checks verifiers on the command line, so that an independent implementation on the
// host can check ours and ours can check its own. Passwords and salts are given in hex, as bytes.
//   verifier_probe make PASSWORD_HEX              prints a verifier at the default cost
//   verifier_probe make PASSWORD_HEX ROUNDS SALT_HEX
//   verifier_probe match PASSWORD_HEX STORED      exit code 0 when it matches, 1 when not
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lock/PasswordVerifier.h"
#include "support/Hex.h"
#include "toolkit/Exception.h"

namespace {

using testing_support::FromHex;

int Run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "make" && (argc == 3 || argc == 5)) {
    const std::string password = FromHex(argv[2]);
    const std::string verifier =
        argc == 3 ? MakePasswordVerifier(password)
                  : MakePasswordVerifier(password, static_cast<unsigned>(std::stoul(argv[3])), FromHex(argv[4]));
    std::fputs((verifier + "\n").c_str(), stdout);
    return 0;
  }
  if (command == "match" && argc == 4) return PasswordMatches(FromHex(argv[2]), argv[3]) ? 0 : 1;
  std::fputs("usage: verifier_probe make HEX [ROUNDS SALT_HEX] | match HEX STORED\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "verifier_probe: %s\n", error.what());
    return 3;
  }
}
