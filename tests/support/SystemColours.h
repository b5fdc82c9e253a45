// System colours that a test changes, put back as they were when this goes: SetSysColors reaches
// the calling process and every program started after it.
#pragma once

#include <windows.h>

#include <vector>

namespace testing_support {

class SystemColoursRestored {
 public:
  explicit SystemColoursRestored(std::vector<int> elements);
  ~SystemColoursRestored();
  SystemColoursRestored(const SystemColoursRestored&) = delete;
  SystemColoursRestored& operator=(const SystemColoursRestored&) = delete;

  // Sets the elements, in their order, to these values.
  void Set(const std::vector<COLORREF>& values) const;

 private:
  std::vector<int> elements_;
  std::vector<COLORREF> previous_;
};

}  // namespace testing_support
