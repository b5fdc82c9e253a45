/*
 * Prefixes long drive and UNC paths; relative or forward-slash ones come back unchanged.
 */
#include "LongPath.h"

#include <windows.h>

namespace toolkit {

std::wstring LongPath(const std::wstring& path) {
  if (path.size() < MAX_PATH || path.starts_with(L"\\\\?\\") || path.find(L'/') != std::wstring::npos) return path;
  // The two leading backslashes go: \\srv\share becomes \\?\UNC\srv\share.
  if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + path.substr(2);
  if (path.size() > 2 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + path;
  return path;
}

}  // namespace toolkit
