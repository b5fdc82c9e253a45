// The bench's display as the tests change it, and rectangles as failures print them.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

// The bench's desktop size, which every test leaves as it found it.
inline constexpr SIZE kBenchDisplaySize{1024, 768};

// Changes the primary display's size; false when the system refuses it.
bool SetDisplaySize(SIZE size);

// Puts the bench's size back if it is not that now.
void RestoreBenchDisplaySize();

// That, however the test ends.
class DisplaySizeRestored {
 public:
  DisplaySizeRestored() = default;
  DisplaySizeRestored(const DisplaySizeRestored&) = delete;
  DisplaySizeRestored& operator=(const DisplaySizeRestored&) = delete;
  ~DisplaySizeRestored() { RestoreBenchDisplaySize(); }
};

// "(left,top)-(right,bottom)".
std::string Describe(const RECT& r);

}  // namespace testing_support
