// A program's version record as the system's version functions read it: the product's name and
// version that the program says it is, known without its code.
#pragma once

#include <string>

namespace e2e {

// The string NAME (ProductName, ProductVersion...) under the record's first translation;
// DriverError when the program has no record or the record no such string.
std::wstring VersionString(const std::wstring& program, const std::wstring& name);

}  // namespace e2e
