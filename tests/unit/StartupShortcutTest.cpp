// The Startup shortcut and the Start menu's shortcut with its key, against the test prefix's real
// registry (the Startup apps value too), file system and shell link object.
#include "lock/StartupShortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "lock/StartMenuShortcut.h"
#include "support/Hex.h"
#include "support/Processes.h"
#include "support/ShellFolders.h"
#include "support/SystemTexts.h"
#include "support/TestFiles.h"
#include "support/ThisTest.h"
#include "toolkit/Exception.h"
#include "toolkit/Raii.h"

using testing_support::FileExists;
using testing_support::Hex;
using testing_support::ShellFoldersGuard;
using testing_support::TempDir;

namespace {

const std::string kStartupReadError = "'Startup' の取得に失敗しました";
const std::string kStartupTypeError = "'Startup' のデータ型が不正です";

// Cuts one byte without looking at it, so the path must end in a backslash, as TempDir's does.
std::string WithoutFinalBackslash(const std::string& path) { return path.substr(0, path.size() - 1); }

using testing_support::ThisTestExecutable;
using testing_support::ThisTestFolder;

// ASSERT_TRUE returns from this helper only: after a failure the calling test is marked as failed
// but runs on.
void SetStartup(DWORD type, const std::string& data) {
  ASSERT_TRUE(testing_support::SetStartupValue(type, data)) << "cannot set the Startup value";
}

// What the shortcut holds, as the shell link object reads it back.
struct Link {
  std::string target;
  std::string workingDirectory;
};

// A shortcut to another program, as another copy of mildan would have written it.
void WriteLinkTo(const std::string& path, const std::string& target, WORD hotKey = 0) {
  toolkit::ComPtr<IShellLinkA> link;
  toolkit::ComPtr<IPersistFile> file;
  ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.ReceiveVoid()), S_OK);
  ASSERT_EQ(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()), S_OK);
  link->SetPath(target.c_str());
  if (hotKey) link->SetHotkey(hotKey);
  std::wstring wide(MAX_PATH, L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), MAX_PATH));
  ASSERT_EQ(file->Save(wide.c_str(), FALSE), S_OK) << path;
}

WORD HotKeyOf(const std::wstring& path) {
  toolkit::ComPtr<IShellLinkW> link;
  toolkit::ComPtr<IPersistFile> file;
  EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.ReceiveVoid()), S_OK);
  if (!link) return 0;
  EXPECT_EQ(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()), S_OK);
  EXPECT_EQ(file->Load(path.c_str(), STGM_READ), S_OK);
  WORD key = 0;
  link->GetHotkey(&key);
  return key;
}

// Returns a value, so it can use only EXPECT checks, which do not stop it. COM must already be
// initialised on the calling thread.
Link ReadLink(const std::string& path) {
  toolkit::ComPtr<IShellLinkA> link;
  toolkit::ComPtr<IPersistFile> file;
  EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.ReceiveVoid()), S_OK);
  // Without the object, the calls below would go through a null pointer.
  if (!link) return {};
  EXPECT_EQ(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()), S_OK);
  std::wstring wide(MAX_PATH, L'\0');
  // The length -1 makes the conversion count the NUL too, so an eight-character path gives a size
  // of 9. A failed conversion gives 0 and an empty name, which Load then reports.
  wide.resize(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), MAX_PATH));
  EXPECT_EQ(file->Load(wide.c_str(), STGM_READ), S_OK) << path;
  char target[MAX_PATH] = "";
  char directory[MAX_PATH] = "";
  // SLGP_RAWPATH asks for the target as stored, with environment variables left unexpanded.
  EXPECT_EQ(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH), S_OK) << path;
  EXPECT_EQ(link->GetWorkingDirectory(directory, MAX_PATH), S_OK) << path;
  return {target, directory};
}

// The system's message for a failure code, trimmed at its end, or the OLE fallback.
std::string CreationErrorExpected(HRESULT code) {
  if (const std::optional<std::string> text = testing_support::SystemTextTrimmed(static_cast<DWORD>(code))) return *text;
  char fallback[32];
  // The precision pads to eight digits: 0x80004005 gives "OLE エラー 80004005", which fits the 32
  // bytes with its NUL.
  std::snprintf(fallback, sizeof fallback, "OLE エラー %.8lx", static_cast<unsigned long>(code));
  return fallback;
}

class StartupShortcut : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running. S_FALSE would mean that COM was
  // already initialised on this thread, so it fails as well.
  void SetUp() override { ASSERT_EQ(com_.Result(), S_OK); }

  // Declared first and so destroyed last: COM outlives the other members.
  toolkit::ComApartment com_;
  ShellFoldersGuard restore_;
  TempDir dir_;
  // Built from dir_, so it must be declared after it.
  std::string shortcut_ = dir_ / "mildan.lnk";
};

TEST_F(StartupShortcut, WritableFolderGetsALinkToThisExecutable) {
  const std::string exe = ThisTestExecutable();
  const std::string exeFolder = ThisTestFolder();
  // A drive root such as "C:\" has three characters, so this makes sure that the program lies in a
  // folder below one.
  ASSERT_GT(exeFolder.size(), 3u);
  SetStartup(REG_SZ, WithoutFinalBackslash(dir_.Path()));

  CreateStartupShortcut();
  ASSERT_TRUE(FileExists(shortcut_));
  Link link = ReadLink(shortcut_);
  EXPECT_EQ(link.target, exe);
  EXPECT_EQ(link.workingDirectory, exeFolder);

  // A file already there is overwritten the same way.
  testing_support::WriteBytes(shortcut_, "not a shortcut");
  // The junk bytes matter: the good link from the first call would pass the checks below even if
  // this call wrote nothing.
  CreateStartupShortcut();
  link = ReadLink(shortcut_);
  EXPECT_EQ(link.target, exe);
  EXPECT_EQ(link.workingDirectory, exeFolder);
}

// 表 is 0x95 0x5C: its second byte must not end the working directory.
TEST_F(StartupShortcut, ExecutableNamedWithADoubleByteBackslash) {
  const std::string exeFolder = dir_ / "表\\";
  // The file name holds the same byte pair. A bytewise search for the last 0x5C would stop inside
  // 表 and leave its first byte at the end of the folder.
  const std::string exe = exeFolder + "表示.exe";
  const std::string startup = dir_ / "startup";
  ASSERT_TRUE(CreateDirectoryA(exeFolder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(startup.c_str(), nullptr));
  testing_support::CopyFileTo(ThisTestFolder() + SHORTCUT_PROBE_EXE, exe);

  // The shortcut names the running executable, so a name like this needs a copy run as its own
  // process. The quotes keep a folder with blanks as one argument, since the probe exits with 2 on
  // any other count.
  ASSERT_EQ(testing_support::RunAndWait(exe, "\"" + startup + "\""), 0u);
  const Link link = ReadLink(startup + "\\mildan.lnk");
  EXPECT_EQ(link.target, exe);
  EXPECT_EQ(link.workingDirectory, exeFolder);
}

// Each state of the "Startup" value: the file it leads to, or the error, with nothing written.
TEST_F(StartupShortcut, RegistryStatesGiveTheFileOrTheError) {
  enum Setup { kNoShellFolders, kNoStartupValue, kValue };
  const std::string folder = WithoutFinalBackslash(dir_.Path());
  // Set in this process, where the REG_EXPAND_SZ row needs it to be found.
  ASSERT_TRUE(SetEnvironmentVariableA("MILDAN_SHORTCUT_TEST", folder.c_str()));
  char profile[MAX_PATH] = "";
  ASSERT_GT(GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH), 0u);
  ASSERT_TRUE(CreateDirectoryA((dir_ / "スタートアップ表").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((dir_ / "blocked").c_str(), nullptr));
  // A directory with the shortcut's own name makes writing the file fail although its parent
  // folder exists.
  ASSERT_TRUE(CreateDirectoryA((dir_ / "blocked\\mildan.lnk").c_str(), nullptr));
  // Where an empty folder path would have put the file: the root of the current drive.
  ASSERT_FALSE(FileExists("\\mildan.lnk")) << "left from an earlier run: remove it";

  // Data of size 0 is a read error whatever the type; a wrong type is reported only when there is
  // data. The file name is joined on with its own backslash, so "missing\" is reported with two in
  // a row.
  const struct {
    const char* what;
    Setup setup;
    DWORD type;
    std::string data;
    std::string file;   // written on success
    std::string error;  // raised otherwise
  } cases[] = {
      {"no Shell Folders key", kNoShellFolders, 0, "", "", kStartupReadError},
      {"no Startup value", kNoStartupValue, 0, "", "", kStartupReadError},
      {"REG_SZ of size 0", kValue, REG_SZ, "", "", kStartupReadError},
      {"REG_DWORD of size 0", kValue, REG_DWORD, "", "", kStartupReadError},
      {"REG_SZ of its NUL alone", kValue, REG_SZ, std::string(1, '\0'), "", kStartupReadError},
      {"REG_DWORD", kValue, REG_DWORD, std::string("\x01\0\0\0", 4), "", kStartupTypeError},
      {"REG_BINARY naming the folder", kValue, REG_BINARY, folder, "", kStartupTypeError},
      {"REG_SZ", kValue, REG_SZ, folder, shortcut_, ""},
      {"REG_SZ in Japanese", kValue, REG_SZ, dir_ / "スタートアップ表", dir_ / "スタートアップ表\\mildan.lnk", ""},
      {"REG_SZ with a final backslash", kValue, REG_SZ, dir_.Path(), shortcut_, ""},
      {"REG_SZ with a NUL inside", kValue, REG_SZ, folder + std::string(1, '\0') + "\\elsewhere", shortcut_, ""},
      {"REG_SZ is not expanded", kValue, REG_SZ, "%MILDAN_SHORTCUT_TEST%", "",
       "%MILDAN_SHORTCUT_TEST%\\mildan.lnk に書き込めません"},
      {"REG_EXPAND_SZ with our variable", kValue, REG_EXPAND_SZ, "%MILDAN_SHORTCUT_TEST%", shortcut_, ""},
      {"REG_EXPAND_SZ with USERPROFILE", kValue, REG_EXPAND_SZ, "%USERPROFILE%\\mildan-no-such-folder", "",
       std::string(profile) + "\\mildan-no-such-folder\\mildan.lnk に書き込めません"},
      {"REG_EXPAND_SZ with an undefined variable", kValue, REG_EXPAND_SZ, "%MILDAN_UNDEFINED_VARIABLE%\\x", "",
       "%MILDAN_UNDEFINED_VARIABLE%\\x\\mildan.lnk に書き込めません"},
      {"missing folder", kValue, REG_SZ, dir_ / "missing", "", dir_ / "missing\\mildan.lnk に書き込めません"},
      {"missing folder with a final backslash", kValue, REG_SZ, dir_ / "missing\\", "",
       dir_ / "missing\\\\mildan.lnk に書き込めません"},
      {"a folder where the file should be", kValue, REG_SZ, dir_ / "blocked", "",
       dir_ / "blocked\\mildan.lnk に書き込めません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the registry at the end of each row, also on continue, so that a deleted key or
    // value does not reach the next one.
    ShellFoldersGuard restore;
    switch (c.setup) {
      case kNoShellFolders:
        ASSERT_TRUE(testing_support::DeleteShellFolders());
        break;
      case kNoStartupValue:
        ASSERT_TRUE(testing_support::DeleteStartupValue());
        break;
      case kValue:
        SetStartup(c.type, c.data);
        break;
    }
    std::string raised;
    try {
      CreateStartupShortcut();
    } catch (const toolkit::Exception& error) {
      raised = error.what();
    }
    // raised stays empty when nothing is thrown, so this one comparison covers both success and
    // failure.
    EXPECT_EQ(raised, c.error);
    if (c.error.empty()) {
      if (!FileExists(c.file)) {
        ADD_FAILURE() << "no " << c.file;
        continue;
      }
      EXPECT_EQ(ReadLink(c.file).target, ThisTestExecutable());
      // Several rows lead to the same file: if it stayed, a later success could be a leftover, and
      // the error rows would find a file.
      EXPECT_TRUE(DeleteFileA(c.file.c_str()));
    } else {
      EXPECT_FALSE(FileExists(shortcut_));
      // A failure must not create the missing folder on the way.
      EXPECT_FALSE(FileExists(dir_ / "missing"));
      // Ours if it is there (checked absent above); not left behind for the next row or run.
      EXPECT_FALSE(FileExists("\\mildan.lnk") && DeleteFileA("\\mildan.lnk"));
    }
  }
}

// Uses no fixture, because StartupShortcut initialises COM.
TEST(StartupShortcutWithoutCom, RaisesTheSystemsTextForTheCreationFailure) {
  const ShellFoldersGuard restore;
  const TempDir dir;
  SetStartup(REG_SZ, WithoutFinalBackslash(dir.Path()));

  HRESULT code = S_OK;
  std::string raised;
  // A new thread starts without COM initialised by itself. Joining it before the checks makes code
  // and raised, captured by reference, complete.
  std::thread([&] {
    {
      toolkit::ComPtr<IUnknown> object;
      // Asks for the same object directly to learn the failure code from which the expected
      // message is made.
      code = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                              object.ReceiveVoid());
    }
    // The catch has to be inside the thread, since an exception leaving a thread's function ends
    // the program.
    try {
      CreateStartupShortcut();
    } catch (const toolkit::Exception& error) {
      raised = error.what();
    }
  }).join();

  ASSERT_TRUE(FAILED(code)) << "COM works on a thread that did not initialise it";
  EXPECT_EQ(raised, CreationErrorExpected(code));
  EXPECT_FALSE(FileExists(dir / "mildan.lnk"));
}

// Each form of the Startup apps value: whether it keeps this copy's shortcut off, and that the
// shortcut written again leaves it on (absent or with an even first byte).
TEST_F(StartupShortcut, TheStartupAppsValueInEachFormKeepsTheShortcutOffOrNot) {
  using testing_support::StartupApprovedRecord;
  SetStartup(REG_SZ, WithoutFinalBackslash(dir_.Path()));
  const testing_support::StartupApprovedGuard restoreApproved;
  const struct {
    const char* what;
    DWORD type;  // REG_NONE: no value
    std::string data;
    bool off;
  } cases[] = {
      {"none", REG_NONE, "", false},
      {"02, on", REG_BINARY, StartupApprovedRecord('\x02'), false},
      {"03, off", REG_BINARY, StartupApprovedRecord('\x03'), true},
      {"06, on", REG_BINARY, StartupApprovedRecord('\x06'), false},
      {"07, off", REG_BINARY, StartupApprovedRecord('\x07'), true},
      {"too short, 03", REG_BINARY, "\x03", true},
      {"too short, 02", REG_BINARY, "\x02", false},
      {"no byte", REG_BINARY, "", true},
      {"longer than the page writes", REG_BINARY, StartupApprovedRecord('\x02') + std::string(8, '\0'), true},
      {"wrong type, 3", REG_DWORD, std::string("\x03\0\0\0", 4), true},
      {"wrong type, 2", REG_DWORD, std::string("\x02\0\0\0", 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CreateStartupShortcut();
    ASSERT_TRUE(testing_support::SetStartupApproved(c.type, c.data));
    EXPECT_EQ(ReadStartupRegistration().kind, c.off ? StartupRegistration::kTurnedOff : StartupRegistration::kThisCopy);

    CreateStartupShortcut();
    const testing_support::StartupApprovedValue after = testing_support::StartupApproved();
    EXPECT_TRUE(after.type == REG_NONE || (!after.data.empty() && !(after.data[0] & 1))) << Hex(after.data);
    EXPECT_EQ(ReadStartupRegistration().kind, StartupRegistration::kThisCopy);
    EXPECT_EQ(ReadLink(shortcut_).target, ThisTestExecutable());
  }
}

// Another copy's shortcut is told with its path and left alone by a removal; written again, it
// starts this copy. The whole path is compared without regard to case.
TEST_F(StartupShortcut, AnotherCopysShortcutIsToldAndOnlyThisCopysIsRemoved) {
  SetStartup(REG_SZ, WithoutFinalBackslash(dir_.Path()));
  const testing_support::StartupApprovedGuard restoreApproved;
  ASSERT_TRUE(testing_support::SetStartupApproved(REG_BINARY, testing_support::StartupApprovedRecord('\x03')));
  const std::string other = dir_ / "old\\mildan.exe";

  WriteLinkTo(shortcut_, other);
  StartupRegistration found = ReadStartupRegistration();
  EXPECT_EQ(found.kind, StartupRegistration::kOtherCopy) << "another copy comes before the Startup apps value";
  EXPECT_EQ(testing_support::NarrowPath(found.otherCopy), other);
  RemoveStartupShortcut();
  EXPECT_EQ(ReadLink(shortcut_).target, other) << "another copy's shortcut stays";

  std::string otherCase = ThisTestExecutable();
  for (char& c : otherCase) c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
  WriteLinkTo(shortcut_, otherCase);
  EXPECT_EQ(ReadStartupRegistration().kind, StartupRegistration::kTurnedOff) << otherCase;
  RemoveStartupShortcut();
  EXPECT_FALSE(FileExists(shortcut_));

  testing_support::WriteBytes(shortcut_, "not a shortcut");
  EXPECT_EQ(ReadStartupRegistration().kind, StartupRegistration::kNone);
  RemoveStartupShortcut();
  EXPECT_TRUE(FileExists(shortcut_)) << "no shortcut of this copy";

  WriteLinkTo(shortcut_, other);
  CreateStartupShortcut();
  EXPECT_EQ(ReadLink(shortcut_).target, ThisTestExecutable());
  EXPECT_EQ(ReadStartupRegistration().kind, StartupRegistration::kThisCopy);
}

// "ミルダン.lnk" in the Programs folder carries the key and starts this copy; the key is read back
// only from this copy's; 0 removes this copy's and leaves another's.
TEST_F(StartupShortcut, TheStartMenuShortcutCarriesTheKey) {
  const std::wstring programs = dir_.WidePath() + L"programs";
  ASSERT_TRUE(CreateDirectoryW(programs.c_str(), nullptr));
  ASSERT_TRUE(testing_support::SetShellFolder(L"Programs", programs));
  const std::wstring file = programs + L"\\ミルダン.lnk";
  constexpr WORD kCtrlAltL = MAKEWORD('L', HOTKEYF_CONTROL | HOTKEYF_ALT);
  constexpr WORD kShiftAltF5 = MAKEWORD(VK_F5, HOTKEYF_SHIFT | HOTKEYF_ALT);

  EXPECT_EQ(StartMenuShortcutKey(), 0);
  SetStartMenuShortcutKey(kCtrlAltL);
  EXPECT_EQ(HotKeyOf(file), kCtrlAltL);
  EXPECT_EQ(ReadLink(testing_support::NarrowPath(file)).target, ThisTestExecutable());
  EXPECT_EQ(StartMenuShortcutKey(), kCtrlAltL);
  SetStartMenuShortcutKey(kShiftAltF5);
  EXPECT_EQ(StartMenuShortcutKey(), kShiftAltF5);
  SetStartMenuShortcutKey(0);
  EXPECT_FALSE(testing_support::FileExists(file));

  WriteLinkTo(testing_support::NarrowPath(file), dir_ / "old\\mildan.exe", kCtrlAltL);
  EXPECT_EQ(StartMenuShortcutKey(), 0) << "another copy's key";
  SetStartMenuShortcutKey(0);
  EXPECT_EQ(HotKeyOf(file), kCtrlAltL) << "another copy's shortcut stays";
  SetStartMenuShortcutKey(kShiftAltF5);
  EXPECT_EQ(StartMenuShortcutKey(), kShiftAltF5) << "chosen here, it starts this copy";

  ASSERT_TRUE(testing_support::SetShellFolder(L"Programs", L""));
  EXPECT_EQ(StartMenuShortcutKey(), 0);
  std::string raised;
  try {
    SetStartMenuShortcutKey(kCtrlAltL);
  } catch (const toolkit::Exception& error) {
    raised = error.what();
  }
  EXPECT_EQ(raised, "'Programs' の取得に失敗しました");
}

}  // namespace
