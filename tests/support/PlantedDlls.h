// A DLL of the tests planted beside a program under a system DLL's name (as in a Downloads
// folder), made preferable to Wine's own for that program, and the trace it leaves once loaded.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace testing_support {

// Copies the tests' tracing DLL into the folder (ending in "\") as name + ".dll".
void PlantDll(const std::wstring& folder, const std::wstring& name);

// The path of the program that loaded the DLL planted as name + ".dll" in the folder; empty when
// none did.
std::wstring PlantedDllLoadedBy(const std::wstring& folder, const std::wstring& name);

// Wine prefers its own DLLs to those beside a program. For programs of one file name this makes it
// take the named DLLs from the program's folder first, as Windows does for any DLL that is not one
// of its known DLLs (Wine's per-program DLL override). Removed again on destruction.
class PlantedDllsPreferred {
 public:
  PlantedDllsPreferred(const std::wstring& program, std::initializer_list<const wchar_t*> names);
  ~PlantedDllsPreferred();
  PlantedDllsPreferred(const PlantedDllsPreferred&) = delete;
  PlantedDllsPreferred& operator=(const PlantedDllsPreferred&) = delete;

 private:
  std::wstring key_;
};

}  // namespace testing_support
