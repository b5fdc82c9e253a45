// Which displays get a cover of their own, and where a dialog goes when the display changes.
#include "lock/Displays.h"

#include <gtest/gtest.h>


#include <ostream>

#include "support/DisplaySize.h"
#include "toolkit/DialogPlacement.h"

namespace {

using toolkit::Screen::Monitor;

using testing_support::Describe;

// Joins the rectangles in list order, so the comparisons below also notice a wrong order or a
// repeated rectangle. An empty list gives empty text, which is what the cases without covers
// expect.
std::string Describe(const std::vector<RECT>& rects) {
  std::string text;
  for (const RECT& r : rects) text += Describe(r) + " ";
  return text;
}

// Only the case of the letters is forgiven. A blank at either end, a missing or extra letter, a
// full-width spelling or an empty value gives nullopt rather than a default coverage.
TEST(Displays, TheSettingIsPrimaryOrAllInAnyCase) {
  const struct {
    const char* value;
    std::optional<DisplayCoverage> coverage;
  } cases[] = {
      {"Primary", DisplayCoverage::Primary}, {"primary", DisplayCoverage::Primary},
      {"PRIMARY", DisplayCoverage::Primary}, {"pRiMaRy", DisplayCoverage::Primary},
      {"All", DisplayCoverage::All},         {"all", DisplayCoverage::All},
      {"ALL", DisplayCoverage::All},         {"", std::nullopt},
      {"Primary ", std::nullopt},            {" All", std::nullopt},
      {"Both", std::nullopt},                {"Al", std::nullopt},
      {"Alll", std::nullopt},                {"2", std::nullopt},
      {"Ａｌｌ", std::nullopt},              {"全て", std::nullopt},
      // Bytes 0x81 0x41 and 0x83 0x6C: trail bytes in the range of ASCII letters.
      {"\x81" "A" "\x83" "l", std::nullopt},
  };
  // The quotation marks make a leading or trailing blank visible in the failure message.
  for (const auto& c : cases) EXPECT_EQ(ParseDisplays(c.value), c.coverage) << '"' << c.value << '"';
}

// Covers come back in the order of the monitor list. A display with the primary's exact rectangle,
// a repeat of an earlier one, or one without width or height adds none; one that merely overlaps
// the primary still does.
TEST(Displays, EveryDisplayButThePrimaryGetsItsOwnRectangle) {
  const RECT primary{0, 0, 1024, 768};
  const struct {
    const char* name;
    std::vector<Monitor> monitors;
    std::vector<RECT> covers;
  } cases[] = {
      {"one display", {{primary, true}}, {}},
      {"right of the primary", {{primary, true}, {{1024, 0, 1824, 600}, false}}, {{1024, 0, 1824, 600}}},
      {"left of the primary", {{{-1280, 0, 0, 1024}, false}, {primary, true}}, {{-1280, 0, 0, 1024}}},
      {"above the primary", {{primary, true}, {{-200, -1080, 1720, 0}, false}}, {{-200, -1080, 1720, 0}}},
      {"left and above, and right, in the system's order",
       {{{-1920, -1080, 0, 0}, false}, {primary, true}, {{1024, 168, 1624, 968}, false}},
       {{-1920, -1080, 0, 0}, {1024, 168, 1624, 968}}},
      {"a mirror of the primary", {{primary, true}, {primary, false}}, {}},
      {"two mirrored others", {{primary, true}, {{1024, 0, 1824, 600}, false}, {{1024, 0, 1824, 600}, false}},
       {{1024, 0, 1824, 600}}},
      {"no area", {{primary, true}, {{1024, 0, 1024, 600}, false}, {{1024, 0, 1824, 0}, false}}, {}},
      {"overlapping but not the same", {{primary, true}, {{512, 0, 1536, 768}, false}}, {{512, 0, 1536, 768}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RECT> all = OtherDisplayCovers(c.monitors, DisplayCoverage::All);
    EXPECT_EQ(Describe(all), Describe(c.covers));
    // Primary coverage asks for no further covers, whatever the layout.
    EXPECT_TRUE(OtherDisplayCovers(c.monitors, DisplayCoverage::Primary).empty());
  }
}

// A window wholly inside the display keeps its place, and shared edges count as inside. Any other
// is centred, wherever it was cut: a 248 by 148 window on 640 by 480 goes to x = (640 - 248) / 2 =
// 196 and y = (480 - 148) / 2 = 166. For 800 by 600 the same sum would give -80 and -60; the
// window starts at the display's top left corner instead, so its size and upper left part are
// kept.
TEST(DialogPlacement, ADialogCutByTheDisplayIsCentredOnIt) {
  const RECT display{0, 0, 640, 480};
  const struct {
    const char* name;
    RECT window;
    RECT placed;
  } cases[] = {
      {"whole: stays", {388, 320, 636, 468}, {388, 320, 636, 468}},
      {"touching the edges: stays", {0, 0, 640, 480}, {0, 0, 640, 480}},
      {"cut at the right", {500, 100, 748, 248}, {196, 166, 444, 314}},
      {"cut at the bottom", {100, 400, 348, 548}, {196, 166, 444, 314}},
      {"cut at the top left", {-10, -5, 238, 143}, {196, 166, 444, 314}},
      {"larger than the display", {100, 100, 900, 700}, {0, 0, 800, 600}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(toolkit::PlaceWhole(c.window, display)), Describe(c.placed)) << c.name;
  }
  // A display that does not start at (0,0).
  EXPECT_EQ(Describe(toolkit::PlaceWhole(RECT{0, 0, 200, 100}, RECT{-800, -600, 0, 0})),
            Describe(RECT{-500, -350, -300, -250}));
}

}  // namespace
