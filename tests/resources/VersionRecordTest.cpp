// mildan.exe's version record, as the platform's version functions read it.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuiltExecutable.h"

using resources_test::kMildanExe;

namespace {

// Each test runs on a fresh fixture object, so SetUp reads the record from the executable again
// every time. The pointers that Query returns point into record_ and hold only while that buffer
// is neither resized nor destroyed.
class VersionRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(kMildanExe, &ignored);
    ASSERT_NE(size, 0u) << "GetFileVersionInfoSizeW failed: " << GetLastError();
    record_.resize(size);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test queries a buffer
    // that was never filled.
    ASSERT_TRUE(GetFileVersionInfoW(kMildanExe, 0, size, record_.data())) << GetLastError();
  }

  // The value at a sub-block path and its size.
  std::pair<const void*, UINT> Query(const std::wstring& path) {
    void* value = nullptr;
    UINT size = 0;
    // The size counts bytes for binary values but characters for strings, so only the binary tests
    // compare it with a sizeof.
    if (!VerQueryValueW(record_.data(), path.c_str(), &value, &size)) return {nullptr, 0};
    return {value, size};
  }

  std::vector<unsigned char> record_;
};

TEST_F(VersionRecord, FixedPartSaysVersionOnePointTwoOfAnApplication) {
  auto [value, size] = Query(L"\\");
  ASSERT_NE(value, nullptr);
  ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  // The high word is the major number and the low word the minor: 0x0001 and 0x0002.
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);  // 1.2
  EXPECT_EQ(fixed.dwFileVersionLS, 0x00000000u);  // .0.0
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00010002u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0x00000000u);
  // Only the bits set in the mask are valid, so the others are left out.
  EXPECT_EQ(fixed.dwFileFlags & fixed.dwFileFlagsMask, 0u) << "no debug, pre-release or patched flag";
  EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed.dwFileSubtype, 0u);
}

TEST_F(VersionRecord, HasOneTranslationJapaneseCodePage932) {
  auto [value, size] = Query(L"\\VarFileInfo\\Translation");
  ASSERT_NE(value, nullptr);
  // One pair is two WORDs, language then code page; a second translation would make this 8 bytes
  // instead of 4.
  ASSERT_EQ(size, 2 * sizeof(WORD));
  const WORD* translation = static_cast<const WORD*>(value);
  EXPECT_EQ(translation[0], 0x0411);
  EXPECT_EQ(translation[1], 932);
}

TEST_F(VersionRecord, StringsUnderTheJapaneseBlockAreTheRightCharacters) {
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } cases[] = {
      {L"FileVersion", L"1.2.0.0"},
      {L"ProductVersion", L"1.20"},
      {L"FileDescription", L"Windowsをパスワードでロックします。"},
      {L"ProductName", L"ミルダン"},
      {L"InternalName", L"mildan"},
      {L"OriginalFilename", L"mildan.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    // The block's name is the translation pair in hexadecimal: 0411 is the language and 03A4 is
    // 932 (3 * 256 + 164).
    auto [value, size] = Query(std::wstring(L"\\StringFileInfo\\041103A4\\") + c.name);
    ASSERT_NE(value, nullptr) << "missing";
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), c.value);
  }
}

}  // namespace
