// mildan.exe's application manifest: embedded once, and what the platform reads from it.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuiltExecutable.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

using resources_test::kManifestType;
using resources_test::kMildanExe;
using resources_test::LoadMildanAsData;
using resources_test::ResourceBytes;

namespace {

// The counter's address travels in the LONG_PTR. Returning TRUE keeps the enumeration going past
// the first name, so that an extra manifest is counted.
BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST(Manifest, IsEmbeddedOnceAsTheProcessManifest) {
  testing_support::ModuleHandle module = LoadMildanAsData();
  ASSERT_TRUE(module);
  // Id 1 is where Windows looks for the manifest of an executable's process; under another id it
  // would not be applied at start.
  const std::string manifest = ResourceBytes(module.Get(), MAKEINTRESOURCEW(1), kManifestType);
  ASSERT_FALSE(manifest.empty()) << "no manifest with id 1";
  // rfind from position 0 can match only at the start, so this is a prefix test: a byte order mark
  // or blank before the declaration fails it.
  EXPECT_EQ(manifest.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
  int count = 0;
  EnumResourceNamesW(module.Get(), kManifestType, CountName, reinterpret_cast<LONG_PTR>(&count));
  // Names are counted, so a manifest under a second id gives 2, even though the lookup by id 1
  // above would still succeed.
  EXPECT_EQ(count, 1);
}

// The activation context that the loader makes from the manifest; it cannot be made from a
// manifest that is not well-formed.
class ManifestContext : public ::testing::Test {
 protected:
  // Static because context_'s initialiser calls it while the fixture is still being constructed.
  static ACTCTXW Description() {
    ACTCTXW description{};
    description.cbSize = sizeof description;
    // Without this flag lpResourceName is ignored.
    description.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.lpSource = kMildanExe;
    description.lpResourceName = MAKEINTRESOURCEW(1);
    return description;
  }
  // The context already exists, or has failed to, by now; a failed assertion here keeps the test
  // body from running.
  void SetUp() override { ASSERT_TRUE(context_) << "CreateActCtxW failed: " << GetLastError(); }

  // Asks twice: the first call has no buffer and only reports the size needed. The buffer is
  // zeroed and never smaller than Info, so callers can read the structure's fields even after a
  // failed query. Strings in the result point into this buffer, so it must outlive their use;
  // index selects one element where the class has several.
  template <typename Info>
  std::vector<unsigned char> Query(ULONG infoClass, const void* index = nullptr) {
    SIZE_T needed = 0;
    QueryActCtxW(0, context_.Get(), const_cast<void*>(index), infoClass, nullptr, 0, &needed);
    std::vector<unsigned char> buffer(std::max<SIZE_T>(needed, sizeof(Info)));
    EXPECT_TRUE(QueryActCtxW(0, context_.Get(), const_cast<void*>(index), infoClass, buffer.data(),
                             buffer.size(), &needed))
        << "QueryActCtxW(" << infoClass << ") failed: " << GetLastError();
    return buffer;
  }

  std::wstring Setting(const wchar_t* nameSpace, const wchar_t* name) {
    wchar_t value[64] = {};
    SIZE_T written = 0;
    // "(none)" tells a setting that could not be read from one that is present but empty.
    if (!QueryActCtxSettingsW(0, context_.Get(), nameSpace, name, value, 64, &written)) return L"(none)";
    return value;
  }

  // Created from the executable file's resource, so the tests read mildan's manifest and not the
  // test program's own context.
  testing_support::ActivationContext context_{Description()};
};

TEST_F(ManifestContext, RunsAsTheInvokingUser) {
  auto buffer = Query<ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION>(RunlevelInformationInActivationContext);
  const auto& info = *reinterpret_cast<const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION*>(buffer.data());
  EXPECT_EQ(info.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(info.UiAccess, 0u);
}

// The layout of today's SDK, which Wine follows; MinGW's headers still lack MaxVersionTested.
struct CompatibilityElement {
  GUID Id;
  ACTCTX_COMPATIBILITY_ELEMENT_TYPE Type;
  // No test reads it, but it shapes the layout: its 8-byte alignment puts Elements at offset 8 of
  // CompatibilityInformation instead of 4. Without it the Id would be read from the wrong place.
  ULONGLONG MaxVersionTested;
};
struct CompatibilityInformation {
  DWORD ElementCount;
  // The head of an array whose real length is ElementCount; elements past the first lie beyond the
  // declared type.
  CompatibilityElement Elements[1];
};

TEST_F(ManifestContext, DeclaresWindows10And11) {
  auto buffer = Query<CompatibilityInformation>(CompatibilityInformationInActivationContext);
  const auto& info = *reinterpret_cast<const CompatibilityInformation*>(buffer.data());
  // Stops the test when there is no element, before Elements[0] is read; a second declared system
  // fails it too.
  ASSERT_EQ(info.ElementCount, 1u);
  // Windows 11 shares Windows 10's id.
  const GUID windows10 = {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
  EXPECT_TRUE(IsEqualGUID(info.Elements[0].Id, windows10));
  EXPECT_EQ(info.Elements[0].Type, ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS);
}

// Per monitor (V2) where the system knows it, else system DPI aware; per monitor on Windows 8.1,
// which reads only dpiAware.
TEST_F(ManifestContext, IsPerMonitorDpiAwareWithTheSystemAwareFallback) {
  EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true/pm");
  EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
            L"PerMonitorV2, system");
}

TEST_F(ManifestContext, DependsOnCommonControls6) {
  auto details = Query<ACTIVATION_CONTEXT_DETAILED_INFORMATION>(ActivationContextDetailedInformation);
  const DWORD assemblies =
      reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(details.data())->ulAssemblyCount;
  std::wstring found;
  // Assemblies are numbered from 1, so the loop includes the count itself.
  for (DWORD index = 1; index <= assemblies; ++index) {
    auto buffer = Query<ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION>(
        AssemblyDetailedInformationInActivationContext, &index);
    const auto& assembly = *reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
    // Copied, because the pointer leads into buffer, which ends with this pass of the loop.
    const std::wstring identity = assembly.lpAssemblyEncodedAssemblyIdentity;
    // The comma ends the name, so a longer name with the same beginning does not match. With no
    // match found stays empty, and the version check below fails.
    if (identity.rfind(L"Microsoft.Windows.Common-Controls,", 0) == 0) found = identity;
  }
  // The platform may bind a later 6.0 build than the 6.0.0.0 asked for.
  EXPECT_NE(found.find(L"version=\"6.0."), std::wstring::npos) << testing::PrintToString(found);
}

}  // namespace
