// Password verifiers against known answers, through the system's own PBKDF2 (CNG).
#include "lock/PasswordVerifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Hex.h"
#include "toolkit/Exception.h"

namespace {

using testing_support::FromHex;
using testing_support::Hex;

// パスワード in code page 932.
const std::string kKatakanaPassword = FromHex("83708358838f815b8368");

const std::string kPasswordVerifier =
    "$pbkdf2-sha256$6400$.6UI/S.nXIk8jcbdHx3Fhg$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44";

TEST(PasswordVerifier, LiteralsAreCodePage932) { EXPECT_EQ(std::string("パスワード"), kKatakanaPassword); }

TEST(PasswordVerifier, DerivesKnownPbkdf2Checksums) {
  struct Case {
    std::string password;
    unsigned rounds;
    std::string salt;
    std::string checksumHex;
  };
  const Case cases[] = {
      {"password", 1, "salt", "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {"password", 2, "salt", "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
      {"password", 4096, "salt", "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      // RFC 7914, first 32 bytes.
      {"passwd", 1, "salt", "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"},
      // Python's hashlib; an empty entry must be checkable, not an error.
      {"", 1, "salt", "f135c27993baf98773c5cdb40a5706ce6a345cde61b000a67858650cd6a324d7"},
      // 表示: a second byte that is a backslash; a salt that is one zero byte.
      {"表示", 1, std::string(1, '\0'), "72effdda08e68fdea365b6b32b255086a78e46610757f82423e04663990cc061"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.password) + " rounds " + std::to_string(c.rounds));
    const std::string verifier = MakePasswordVerifier(c.password, c.rounds, c.salt);
    const auto fields = text::ParsePasswordVerifier(verifier);
    ASSERT_TRUE(fields) << verifier;
    EXPECT_EQ(fields->rounds, c.rounds);
    EXPECT_EQ(fields->salt, c.salt);
    EXPECT_EQ(Hex(fields->checksum), c.checksumHex);
    EXPECT_TRUE(PasswordMatches(c.password, verifier));
  }
}

// Verifiers made by a standard password-hash library: accepted for their password only, and
// reproduced exactly from the same cost and salt.
TEST(PasswordVerifier, StandardLibraryVerifiers) {
  struct Case {
    std::string password;
    std::string verifier;
    unsigned rounds;
    std::string saltHex;
    std::vector<std::string> nearMisses;  // besides the ones every case gets
  };
  const Case cases[] = {
      {"secret1", "$pbkdf2-sha256$600000$AAECAwQFBgcICQoLDA0ODw$SPZOugMulEriIXAs76dY1j8iC9FGUxtL0QUmgVnqenQ",
       600000, "000102030405060708090a0b0c0d0e0f", {"Secret1"}},
      {"password", kPasswordVerifier, 6400, "fba508fd2fa75c893c8dc6dd1f1dc586",
       {"PASSWORD", "password ", " password"}},
      {kKatakanaPassword, "$pbkdf2-sha256$1000$bWlsZGFuLXNhbHQtMTZieQ$YUK/yxkfAW8VjpEnE5.pjnWDGSNXohCwBQu9FBCDkiM",
       1000, Hex("mildan-salt-16by"),
       {"ﾊﾟｽﾜｰﾄﾞ", "ぱすわーど", "パスワー", "\xE3\x83\x91\xE3\x82\xB9\xE3\x83\xAF\xE3\x83\xBC\xE3\x83\x89"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verifier);
    const auto fields = text::ParsePasswordVerifier(c.verifier);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->rounds, c.rounds);
    EXPECT_EQ(Hex(fields->salt), c.saltHex);
    EXPECT_EQ(fields->checksum.size(), 32u);

    EXPECT_TRUE(PasswordMatches(c.password, c.verifier));
    EXPECT_EQ(MakePasswordVerifier(c.password, c.rounds, fields->salt), c.verifier);

    std::vector<std::string> misses = c.nearMisses;
    misses.insert(misses.end(), {c.password + "1", c.password.substr(0, c.password.size() - 1), "",
                                 "736041", c.verifier});
    for (const std::string& miss : misses) {
      EXPECT_FALSE(PasswordMatches(miss, c.verifier)) << Hex(miss);
    }
  }
}

TEST(PasswordVerifier, OtherValuesAreClearTextComparedByteForByte) {
  struct Case {
    std::string stored;
    std::string entry;
    bool matches;
  };
  const Case cases[] = {
      {"736041", "736041", true},
      {"736041", "736042", false},
      {"736041", "73604", false},
      {"abc", "abc", true},
      {"abc", "ABC", false},
      {"abc", "abc ", false},
      {" abc ", " abc ", true},
      {" abc ", "abc", false},
      {"パスワード", kKatakanaPassword, true},
      {"パスワード", "ﾊﾟｽﾜｰﾄﾞ", false},
      {std::string("a\0b", 3), std::string("a\0b", 3), true},
      {std::string("a\0b", 3), "a", false},
      {"", "", true},
      {"", " ", false},
      // Near the verifier's prefix, not holding it.
      {" $pbkdf2-sha25", " $pbkdf2-sha25", true},
      {"x$pbkdf2-sha512$6400$a$b", "x$pbkdf2-sha512$6400$a$b", true},
      {"x$pbkdf2-sha512$6400$a$b", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(text::ParsePasswordVerifier(c.stored)) << Hex(c.stored);
    EXPECT_EQ(PasswordMatches(c.entry, c.stored), c.matches) << Hex(c.stored) << " / " << Hex(c.entry);
  }
}

// A value that holds the verifier's prefix anywhere and is not a verifier in its one spelling
// within the bounds is damaged: no entry matches it, not even its own text, nor the password of the
// verifier in it (checked at once, no derivation).
TEST(PasswordVerifier, DamagedVerifiersMatchNothing) {
  const std::string damaged[] = {
      kPasswordVerifier + " ",
      " " + kPasswordVerifier,
      "x" + kPasswordVerifier,
      "\xA2" + kPasswordVerifier,
      kPasswordVerifier + kPasswordVerifier,
      "password$pbkdf2-sha256$",
      "$pbkdf2-sha256$6400$.6UI/S.nXIk8jcbdHx3Fhg",
      "$pbkdf2-sha256$4294967296$.6UI/S.nXIk8jcbdHx3Fhg$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44",
      "$pbkdf2-sha256$10000001$.6UI/S.nXIk8jcbdHx3Fhg$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44",
      "$pbkdf2-sha256$6400$" + std::string(1367, 'A') + "$98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44",
      "$pbkdf2-sha256$",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(text::IsDamagedVerifier(text));
    for (const std::string& entry : {text, std::string("password"), std::string(), std::string("736041")}) {
      EXPECT_FALSE(PasswordMatches(entry, text)) << entry;
    }
  }
}

// The right password against its verifier with any one checksum byte changed, spelt canonically:
// every byte of the checksum takes part in the check.
TEST(PasswordVerifier, AnyChangedChecksumByteRefusesTheRightPassword) {
  const auto fields = text::ParsePasswordVerifier(kPasswordVerifier);
  ASSERT_TRUE(fields);
  ASSERT_TRUE(PasswordMatches("password", kPasswordVerifier));
  for (size_t at = 0; at < text::kVerifierChecksumBytes; ++at) {
    for (const unsigned char flip : {0x01, 0x80}) {
      text::PasswordVerifierFields changed = *fields;
      changed.checksum[at] = static_cast<char>(changed.checksum[at] ^ flip);
      const std::string verifier = text::FormatPasswordVerifier(changed);
      ASSERT_TRUE(text::ParsePasswordVerifier(verifier)) << verifier;
      EXPECT_FALSE(PasswordMatches("password", verifier)) << "byte " << at << ": " << verifier;
    }
  }
}

TEST(PasswordVerifier, MadeOnlyWithinTheBounds) {
  // The largest salt still makes a verifier that the settings file reads back whole.
  const std::string longest = MakePasswordVerifier("pw", 1000, std::string(text::kVerifierMaxSaltBytes, 's'));
  EXPECT_LT(longest.size(), 2045u);
  EXPECT_TRUE(PasswordMatches("pw", longest));
  EXPECT_FALSE(PasswordMatches("pW", longest));

  // What would be read back as a damaged verifier is not made.
  EXPECT_THROW(MakePasswordVerifier("pw", 0, "salt"), toolkit::Exception);
  EXPECT_THROW(MakePasswordVerifier("pw", text::kVerifierMaxRounds + 1, "salt"), toolkit::Exception);
  EXPECT_THROW(MakePasswordVerifier("pw", 1000, ""), toolkit::Exception);
  EXPECT_THROW(MakePasswordVerifier("pw", 1000, std::string(text::kVerifierMaxSaltBytes + 1, 's')), toolkit::Exception);
}

bool IsPrintableAscii(const std::string& text) {
  for (const char c : text) {
    if (c < 0x21 || c > 0x7E) return false;
  }
  return true;
}

// The default cost, once: the form of a fresh verifier, a fresh salt each time.
TEST(PasswordVerifier, DefaultVerifiers) {
  const std::string first = MakePasswordVerifier("パスワード");
  const std::string second = MakePasswordVerifier("パスワード");
  for (const std::string& verifier : {first, second}) {
    SCOPED_TRACE(verifier);
    ASSERT_EQ(verifier.rfind("$pbkdf2-sha256$600000$", 0), 0u);
    const size_t saltEnd = verifier.find('$', 22);
    ASSERT_NE(saltEnd, std::string::npos);
    EXPECT_EQ(saltEnd - 22, 22u) << "16 bytes of salt";
    EXPECT_EQ(verifier.size() - saltEnd - 1, 43u) << "32 bytes of checksum";
    EXPECT_TRUE(IsPrintableAscii(verifier));
    EXPECT_LT(verifier.size(), 2045u);
    EXPECT_NE(verifier, "736041");
    const auto fields = text::ParsePasswordVerifier(verifier);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->rounds, text::kVerifierDefaultRounds);
    EXPECT_EQ(fields->salt.size(), 16u);
  }
  EXPECT_NE(text::ParsePasswordVerifier(first)->salt, text::ParsePasswordVerifier(second)->salt);
  EXPECT_TRUE(PasswordMatches(kKatakanaPassword, first));
  EXPECT_FALSE(PasswordMatches("パスワー", second));
  // The master code is never a verifier, so no stored verifier can be mistaken for it.
  EXPECT_FALSE(text::ParsePasswordVerifier("736041"));
}

}  // namespace
