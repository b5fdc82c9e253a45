// What std::terminate does in the shipped program: end at once. libstdc++'s default handler
// describes the exception on stderr, which a windowed program does not have, and links in a C++
// name demangler and a printf (some 60 KB) to do so; defining it here keeps them out.
#include <cstdlib>
#include <exception>

#if defined(__GLIBCXX__)
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }
#endif
