#include "SystemColours.h"

#include <utility>

namespace testing_support {

SystemColoursRestored::SystemColoursRestored(std::vector<int> elements) : elements_(std::move(elements)) {
  for (int element : elements_) previous_.push_back(GetSysColor(element));
}

SystemColoursRestored::~SystemColoursRestored() {
  SetSysColors(static_cast<int>(elements_.size()), elements_.data(), previous_.data());
}

void SystemColoursRestored::Set(const std::vector<COLORREF>& values) const {
  SetSysColors(static_cast<int>(elements_.size()), elements_.data(), values.data());
}

}  // namespace testing_support
