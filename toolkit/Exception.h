// The error that the program raises: a message text in code page 932, shown as it stands.
#pragma once

#include <exception>
#include <string>

namespace toolkit {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace toolkit
