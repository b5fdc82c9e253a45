// The text of password verifiers and the comparison of checksums. Plain byte handling, also built
// for this machine under the sanitizers.
#include "text/VerifierText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kPrefix = "$pbkdf2-sha256$";
const std::string kSalt = ".6UI/S.nXIk8jcbdHx3Fhg";
const std::string kChecksum = "98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD44";
// "password", 6400 rounds, made by a standard password-hash library.
const std::string kVerifier = kPrefix + "6400$" + kSalt + "$" + kChecksum;

std::string WithRounds(const std::string& rounds) { return kPrefix + rounds + "$" + kSalt + "$" + kChecksum; }
std::string WithSalt(const std::string& salt) { return kPrefix + "6400$" + salt + "$" + kChecksum; }
std::string WithChecksum(const std::string& checksum) { return kPrefix + "6400$" + kSalt + "$" + checksum; }

TEST(VerifierText, ParsesAndSpellsTheCanonicalForm) {
  const auto fields = text::ParsePasswordVerifier(kVerifier);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->rounds, 6400u);
  EXPECT_EQ(fields->salt, "\xfb\xa5\x08\xfd\x2f\xa7\x5c\x89\x3c\x8d\xc6\xdd\x1f\x1d\xc5\x86");
  EXPECT_EQ(fields->checksum.size(), text::kVerifierChecksumBytes);
  EXPECT_EQ(text::FormatPasswordVerifier(*fields), kVerifier);
  EXPECT_FALSE(text::IsDamagedVerifier(kVerifier));

  // Every length of salt from one byte: 1, 2 and 3 bytes make 2, 3 and 4 characters.
  for (const std::string& salt : {std::string(1, '\0'), std::string("\xff\xfe"), std::string("abc")}) {
    const text::PasswordVerifierFields made{1, salt, std::string(text::kVerifierChecksumBytes, '\x5a')};
    const std::string text = text::FormatPasswordVerifier(made);
    const auto parsed = text::ParsePasswordVerifier(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->salt, salt);
    EXPECT_EQ(parsed->checksum, made.checksum);
  }
}

// Texts that hold the verifier's prefix anywhere but are not one in its one spelling within the
// bounds: damaged.
TEST(VerifierText, MisspelledOrOutOfBoundsVerifiersAreDamaged) {
  ASSERT_EQ(WithRounds("6400"), kVerifier);
  const std::string damaged[] = {
      // Rounds: zero, beyond the bound or any integer, not plain decimal.
      WithRounds("0"), WithRounds("4294967295"), WithRounds("4294967296"), WithRounds("18446744073709551617"),
      WithRounds("10000001"), WithRounds("06400"), WithRounds("+6400"), WithRounds("-6400"), WithRounds(" 6400"),
      WithRounds("6400 "), WithRounds("6,400"), WithRounds("0x1900"), WithRounds(""),
      WithRounds("\x82\x55\x82\x53\x82\x4f\x82\x4f"),  // ６４００
      // Salt: empty, padded, outside the alphabet, stray trailing bits, impossible length, too long.
      WithSalt(""), WithSalt(kSalt + "=="), WithSalt("+6UI/S.nXIk8jcbdHx3Fhg"), WithSalt("-6UI_S.nXIk8jcbdHx3Fhg"),
      WithSalt(".6UI/S.nXIk8jcbdHx3Fhh"), WithSalt(".6UI/S.nXIk8jcbdHx3Fh"), WithSalt("A"),
      WithSalt(".6UI/S.nX Ik8jcbdHx3Fhg"), WithSalt(std::string(1367, 'A')), WithSalt(std::string(1368, 'A')),
      // Checksum: one byte short or long, padded, outside the alphabet, stray trailing bits, empty.
      WithChecksum(std::string(42, 'A')), WithChecksum(std::string(44, 'A')), WithChecksum(kChecksum + "="),
      WithChecksum(kChecksum.substr(0, 42)), WithChecksum(kChecksum + "A"),
      WithChecksum("98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD45"),
      WithChecksum("98jZicV16ODfEsEZeYPGHU3kbrUrvUEXOPimVSQDD4+"), WithChecksum(""),
      // Fields: too few, too many; blanks and line ends after it.
      kPrefix + "6400$" + kSalt, kPrefix + "6400$" + kSalt + "$" + kChecksum + "$", kVerifier + "$x",
      kPrefix + "6400", kPrefix, kVerifier + " ", kVerifier + "\r\n", kVerifier + "\n",
      kVerifier + std::string(1, '\0'),
      // Something before it: a blank, a letter, a mark or a UTF-8 mark left in, a line break, a second copy.
      " " + kVerifier, "x" + kVerifier, "\xA2" + kVerifier, "\xEF\xBD\xA2" + kVerifier, "\r\n" + kVerifier,
      std::string(1, '\0') + kVerifier, kVerifier + kVerifier, " " + kPrefix, "password" + kPrefix + "x",
  };
  for (const std::string& text : damaged) {
    EXPECT_FALSE(text::ParsePasswordVerifier(text)) << text;
    EXPECT_TRUE(text::IsDamagedVerifier(text)) << text;
  }
}

// Other schemes and spellings are no verifier and not damaged: clear text of an earlier version.
TEST(VerifierText, TextsWithoutThePrefixAreNeitherVerifiersNorDamaged) {
  const std::string clearText[] = {
      "", "736041", "password", " $pbkdf2-sha25", "$pbkdf2-sha512$6400$" + kSalt + "$" + kChecksum,
      "$PBKDF2-SHA256$6400$" + kSalt + "$" + kChecksum, "pbkdf2-sha256$6400$" + kSalt + "$" + kChecksum,
      "pbkdf2_sha256$6400$" + kSalt + "$" + kChecksum, "$pbkdf2$6400$" + kSalt + "$" + kChecksum,
      "$pbkdf2-sha256", std::string("$pbkdf2-sha256\0$6400$", 21) + kSalt + "$" + kChecksum,
  };
  for (const std::string& text : clearText) {
    EXPECT_FALSE(text::ParsePasswordVerifier(text)) << text;
    EXPECT_FALSE(text::IsDamagedVerifier(text)) << text;
  }
}

TEST(VerifierText, BoundsOfCostAndSalt) {
  const std::string checksum = "$" + kChecksum;
  const auto fields = text::ParsePasswordVerifier(kPrefix + std::to_string(text::kVerifierMaxRounds) + "$AA" + checksum);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->rounds, text::kVerifierMaxRounds);
  EXPECT_EQ(fields->salt, std::string(1, '\0'));
  EXPECT_TRUE(text::IsDamagedVerifier(kPrefix + std::to_string(text::kVerifierMaxRounds + 1) + "$AA" + checksum));
  EXPECT_TRUE(text::ParsePasswordVerifier(kPrefix + "1$AA" + checksum));
  const auto longest = text::ParsePasswordVerifier(kPrefix + "1$" + std::string(1366, 'A') + checksum);
  ASSERT_TRUE(longest);
  EXPECT_EQ(longest->salt.size(), text::kVerifierMaxSaltBytes);
  // 1025 bytes of salt.
  const std::string over = text::FormatPasswordVerifier({1, std::string(text::kVerifierMaxSaltBytes + 1, 's'), fields->checksum});
  EXPECT_TRUE(text::IsDamagedVerifier(over));
}

// Equal only when every byte is equal: a difference in any one byte, at any position, of every
// length up to the checksum's, is seen.
TEST(VerifierText, ChecksumsEqualLooksAtEveryByte) {
  unsigned char a[text::kVerifierChecksumBytes];
  unsigned char b[text::kVerifierChecksumBytes];
  for (size_t i = 0; i < text::kVerifierChecksumBytes; ++i) a[i] = b[i] = static_cast<unsigned char>(0x9D * i + 7);
  EXPECT_TRUE(text::ChecksumsEqual(a, b, 0));
  for (size_t length = 1; length <= text::kVerifierChecksumBytes; ++length) {
    EXPECT_TRUE(text::ChecksumsEqual(a, b, length));
    for (size_t at = 0; at < length; ++at) {
      for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
        b[at] ^= flip;
        EXPECT_FALSE(text::ChecksumsEqual(a, b, length)) << "length " << length << ", byte " << at;
        b[at] ^= flip;
      }
    }
  }
}

}  // namespace
