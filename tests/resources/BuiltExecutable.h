// The built mildan.exe, opened as data, for the tests that read its resources.
#pragma once

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "support/Owners.h"
#include "toolkit/Raii.h"

namespace resources_test {

// MILDAN_EXE: the build's mildan.exe, as Wine sees it (the build tree under Z:).
inline const wchar_t* const kMildanExe = MILDAN_EXE;

// Resource types by number: the headers' RT_* names follow UNICODE, which the tests leave undefined.
inline const wchar_t* const kIconType = MAKEINTRESOURCEW(3);
inline const wchar_t* const kIconGroupType = MAKEINTRESOURCEW(14);
inline const wchar_t* const kManifestType = MAKEINTRESOURCEW(24);

inline testing_support::ModuleHandle LoadMildanAsData() {
  testing_support::ModuleHandle module(LoadLibraryExW(kMildanExe, nullptr, LOAD_LIBRARY_AS_DATAFILE));
  EXPECT_TRUE(module) << "LoadLibraryExW failed: " << GetLastError();
  return module;
}

// A resource's bytes; empty when there is no such resource.
inline std::string ResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return std::string(static_cast<const char*>(bytes), SizeofResource(module, found));
}

}  // namespace resources_test
