// The end of the system's message texts trimmed on whole code page 932 characters. Plain byte
// handling, also built for this machine.
#include "text/MessageTrim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 。 is 0x81 0x42; ＝ is 0x81 0x81; ア is 0x83 0x41.
#define MARU "\x81\x42"
#define EQUALS "\x81\x81"
#define A "\x83\x41"

TEST(MessageTrim, TakesOffBlanksLineBreaksAndFullStopsAtTheEnd) {
  const struct {
    std::string text;
    std::string trimmed;
  } cases[] = {
      {"", ""},
      {"Access is denied.\r\n", "Access is denied"},
      {"x . \t\r\n..", "x"},
      {A MARU "\r\n", A},
      {A MARU MARU " " MARU, A},
      {"  x", "  x"},
      {" \r\n.", ""},
      {MARU, ""},
      // The bytes 0x81 0x42 after a lead byte are its second byte and a "B", not a "。".
      {EQUALS "B", EQUALS "B"},
      {"x" EQUALS "B", "x" EQUALS "B"},
      {"x" MARU "\x81", "x"},
      // A lead byte left alone at the end is no character.
      {A "\x83", A},
      {"x\x81", "x"},
      {"x.\x81", "x"},
      {"\x81", ""},
      // A lead byte before a blank or a stop takes it as its second byte.
      {"x\x83.", "x\x83."},
      {"x\x83 ", "x\x83 "},
  };
  for (const auto& c : cases) EXPECT_EQ(text::TrimMessageEnd(c.text), c.trimmed) << c.text;
}

}  // namespace
