// Wipes a string that held a password when the scope ends, so it does not linger in freed memory.
#pragma once

#include <windows.h>

namespace toolkit {

template <typename String>
class WipedOnExit {
 public:
  explicit WipedOnExit(String& text) : text_(text) {}
  WipedOnExit(const WipedOnExit&) = delete;
  WipedOnExit& operator=(const WipedOnExit&) = delete;
  ~WipedOnExit() { SecureZeroMemory(text_.data(), text_.size() * sizeof(text_[0])); }

 private:
  String& text_;
};

}  // namespace toolkit
