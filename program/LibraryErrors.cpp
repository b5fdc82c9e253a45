// How the standard library reports its own errors in the shipped program (a string too long, an
// index out of range: faults of this program, never a user's doing). libstdc++'s own definitions
// build a std::logic_error from a copy-on-write string and link in a second string implementation
// and a formatter (some 25 KB); these raise small exceptions with a fixed text instead, which the
// application's error handler shows as it shows an error of no known kind.
#include <exception>
#include <new>
#include <typeinfo>

#if defined(__GLIBCXX__)
#include <bits/functexcept.h>

namespace {
class LibraryError : public std::exception {
 public:
  const char* what() const noexcept override { return "予期しないエラーが発生しました"; }
};
[[noreturn]] void Raise() { throw LibraryError(); }
}  // namespace

namespace std {
void __throw_bad_exception() { throw std::bad_exception(); }
void __throw_bad_alloc() { throw std::bad_alloc(); }
void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
void __throw_bad_cast() { throw std::bad_cast(); }
void __throw_bad_typeid() { throw std::bad_typeid(); }
void __throw_logic_error(const char*) { Raise(); }
void __throw_domain_error(const char*) { Raise(); }
void __throw_invalid_argument(const char*) { Raise(); }
void __throw_length_error(const char*) { Raise(); }
void __throw_out_of_range(const char*) { Raise(); }
void __throw_out_of_range_fmt(const char*, ...) { Raise(); }
void __throw_runtime_error(const char*) { Raise(); }
void __throw_range_error(const char*) { Raise(); }
void __throw_overflow_error(const char*) { Raise(); }
void __throw_underflow_error(const char*) { Raise(); }
}  // namespace std
#endif
