// The error that the program raises: its text exactly as the user is shown it. The program's own
// texts are code page 932; a text that names a path is made in UTF-16, so that any path shows as
// it is, whatever code page could hold it.
#pragma once

#include <exception>
#include <string>

namespace toolkit {

class Exception : public std::exception {
 public:
  explicit Exception(const std::string& message);  // code page 932
  explicit Exception(std::wstring message);
  explicit Exception(const char* message) : Exception(std::string(message)) {}

  const std::wstring& Message() const noexcept { return message_; }
  // Code page 932 with "?" for what it cannot hold: for logs, not for the user.
  const char* what() const noexcept override { return narrow_.c_str(); }

 private:
  std::wstring message_;
  std::string narrow_;
};

// What the user is shown for any error: Message() of ours, what() read as code page 932 else.
std::wstring ErrorText(const std::exception& error);

}  // namespace toolkit
