// Paths that the file functions take at any length.
#pragma once

#include <string>

namespace toolkit {

// An absolute path of MAX_PATH or more in its extended-length form, which Windows does not cut;
// any other path as it is.
std::wstring LongPath(const std::wstring& path);

}  // namespace toolkit
