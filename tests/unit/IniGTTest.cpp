// The settings file component against real files, through the system's profile functions.
#include "components/IniGT.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "support/Owners.h"
#include "support/Processes.h"
#include "support/TestFiles.h"
#include "support/ThisTest.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"

using testing_support::FileExists;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// Several tests spell out the file's expected bytes with these two names written in full, so a
// change here has to be made there too.
const std::string kSection = "Setting";
const std::string kKey = "Password";

std::string Bytes(size_t count, char fill = 'x') { return std::string(count, fill); }

// Code page 932 paths of the tests' own (ASCII) folders, as the system's wide functions name them.
std::wstring W(const std::string& text) { return toolkit::WideFromCp932(text); }

// Ends in a backslash: the tests append bare file names to it directly, and use its length to cut
// the folder off the executable's path.
std::string ApplicationDirectory() { return testing_support::ThisTestFolder(); }

// The call returns the number of characters it wrote without the closing null, which serves here
// as the string's length. The tests add the backslash themselves.
std::string WindowsDirectory() {
  char directory[MAX_PATH];
  return std::string(directory, GetWindowsDirectoryA(directory, MAX_PATH));
}

// Gives each test a component set to a full path in a temporary folder of its own. The file does
// not exist until the test writes it, so a test can also start from an absent file.
class IniGTFile : public ::testing::Test {
 protected:
  // The body runs after all members are initialised, so path_ is ready although it is declared
  // further down. Being a full path, it is used as it stands and not put under the application's
  // folder.
  IniGTFile() : settings_(nullptr) {
    settings_.SetDefaultDir(ddApplication);
    settings_.SetFileName(path_);
  }
  // Replaces the whole file and puts the text after the equals sign as given, without the marks
  // that WriteSetting adds, so a test can store entries the component would not write itself.
  void WriteFile(const std::string& entryText) {
    WriteBytes(path_, "[" + kSection + "]\r\n" + kKey + "=" + entryText + "\r\n");
  }

  // path_ is initialised from dir_, so dir_ has to be declared before it.
  TempDir dir_;
  std::string path_ = dir_ / "mildan.ini";
  TIniGT settings_;
};

// Outer blanks, tabs and quotation marks are what a plain profile read would strip; the stored
// marks protect them. 2045 bytes is the longest value that survives, as the two marks bring it to
// 2047.
TEST_F(IniGTFile, WrittenValuesReadBackByteForByte) {
  for (const std::string& value :
       {std::string(), std::string("  blanks at both ends  "), std::string("\t\"quoted\"\t"),
        std::string("表示パスワード"), std::string("'single'"), Bytes(2045)}) {
    settings_.WriteSetting(kSection, kKey, value);
    // None of the values equals the default, so a read that missed the entry cannot pass.
    EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), value) << value.size() << " bytes";
  }
}

TEST_F(IniGTFile, StoresEachValueBetweenTheMarks) {
  settings_.WriteSetting(kSection, kKey, "abc");
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and a, b and c are such digits.
  EXPECT_EQ(ReadBytes(path_), "[Setting]\r\nPassword=\xA2" "abc\xA3\r\n");
  settings_.WriteSetting(kSection, kKey, "");
  EXPECT_EQ(ReadBytes(path_), "[Setting]\r\nPassword=\xA2\xA3\r\n");
}

// Keys are added in the order given, and an empty value is stored as a bare pair of marks rather
// than skipped, so it reads back as empty text and not as the default.
TEST_F(IniGTFile, SeveralValuesAreStoredEachBetweenTheMarks) {
  settings_.WriteSettings(kSection, {{"Password", " a "}, {"MasterCode", ""}, {"Displays", "All"}});
  EXPECT_EQ(ReadBytes(path_), "[Setting]\r\nPassword=\xA2 a \xA3\r\nMasterCode=\xA2\xA3\r\nDisplays=\xA2" "All\xA3\r\n");
  EXPECT_EQ(settings_.ReadSetting(kSection, "Password", "default"), " a ");
  EXPECT_EQ(settings_.ReadSetting(kSection, "MasterCode", "default"), "");
}

// With its marks the value takes 2048 bytes, one more than the read returns. The closing mark is
// lost, and an opening mark without its partner is not taken off, so the result is 2047 bytes
// long.
TEST_F(IniGTFile, ValueOf2046BytesComesBackCut) {
  const std::string value = Bytes(2046);
  settings_.WriteSetting(kSection, kKey, value);
  const std::string read = settings_.ReadSetting(kSection, kKey, "default");
  EXPECT_EQ(read, "\xA2" + Bytes(2046)) << "the opening mark stays and the end is cut";
}

// The default skips the trimming and unwrapping that stored values go through: its outer blanks
// stay, and so does its full length.
TEST_F(IniGTFile, AbsentKeyGivesTheDefaultExactlyAndCreatesNoFile) {
  for (const std::string& fallback : {std::string(), std::string("  736041  "), Bytes(2045, 'd')}) {
    EXPECT_EQ(settings_.ReadSetting(kSection, kKey, fallback), fallback) << fallback.size() << " bytes";
  }
  EXPECT_FALSE(FileExists(path_));

  // The key in another section, or the section without the key, counts as absent just like a
  // missing file.
  WriteBytes(path_, "[Other]\r\nPassword=\xA2other\xA3\r\n[Setting]\r\nUser=x\r\n");
  EXPECT_EQ(settings_.ReadSetting(kSection, kKey, " d "), " d ");
}

TEST_F(IniGTFile, HandWrittenEntries) {
  WriteFile("");
  EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), "") << "nothing after = is empty text";
  WriteFile("  plain text  ");
  EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), "plain text") << "the profile read trims";
  WriteBytes(path_, "[setting]\r\npassword=\xA2" "case\xA3\r\n");
  EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), "case") << "names match without case";
}

// What the profile read returns, and what ReadSetting makes of it. Each entry is written inside
// one extra pair of quotation marks, which the profile read takes off.
TEST_F(IniGTFile, UnwrapTakesOffOneLayerOfMatchingMarks) {
  // A pair comes off only when both ends belong together, and only once. A single mark is too
  // short to be both ends of a pair, so it stays.
  const struct {
    std::string read;
    std::string expected;
  } cases[] = {
      {"\"\"", ""},
      {"\xA2\xA3", ""},
      {"\"x\"", "x"},
      {"\xA2x\xA3", "x"},
      {"\"x\xA3", "\"x\xA3"},
      {"\xA2x\"", "\xA2x\""},
      {"\"", "\""},
      {"\xA2", "\xA2"},
      {"\xA3", "\xA3"},
      {"\xA2\xA2x\xA3\xA3", "\xA2x\xA3"},
      {"\" spaced \"", " spaced "},
  };
  for (const auto& c : cases) {
    // For the last case the file holds two quotation marks at each end of the text. The profile
    // read removes the outer pair, ReadSetting the inner one, and the blanks between them remain.
    WriteFile("\"" + c.read + "\"");
    EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), c.expected) << c.read;
  }
}

TEST_F(IniGTFile, FailedWriteRaisesWithTheResolvedPathAndChangesNothing) {
  // The write does not create missing folders, which makes this path a dependable failure.
  const std::string missingFolderFile = dir_ / "missing\\mildan.ini";
  settings_.SetFileName(missingFolderFile);
  try {
    settings_.WriteSetting(kSection, kKey, "value");
    FAIL() << "no exception";
  } catch (const toolkit::Exception& error) {
    EXPECT_EQ(error.Message(), W(missingFolderFile + " に書き込めません"));
  }
  EXPECT_EQ(settings_.FileName(), missingFolderFile);
  EXPECT_EQ(settings_.DefaultDir(), ddApplication);
  EXPECT_EQ(settings_.IniFile().FileName(), W(missingFolderFile));
  EXPECT_FALSE(FileExists(missingFolderFile));

  // The same for a directory standing where the file should be, named by a bare name.
  CreateDirectoryA((ApplicationDirectory() + "inigt-test-folder.ini").c_str(), nullptr);
  TIniGT bare(nullptr);
  bare.SetFileName("inigt-test-folder.ini");
  try {
    bare.WriteSetting(kSection, kKey, "value");
    // ADD_FAILURE lets the test run on to the removal of the folder below, where FAIL would return
    // at once and leave it behind.
    ADD_FAILURE() << "no exception";
  } catch (const toolkit::Exception& error) {
    EXPECT_EQ(error.Message(), W(ApplicationDirectory() + "inigt-test-folder.ini に書き込めません"));
  }
  // This folder lies beside the test executable, not in the fixture's temporary folder, so the
  // test removes it itself.
  RemoveDirectoryA((ApplicationDirectory() + "inigt-test-folder.ini").c_str());
}

// The profile read gives the default for a file absent from its folder; a file that is there and
// cannot be read is an error, not an absent file. Held by another program without sharing (past the
// wait), a folder, or a folder not found.
TEST_F(IniGTFile, AFileThatIsThereButCannotBeReadRaises) {
  WriteFile("\xA2stored\xA3");
  {
    const HANDLE held = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const toolkit::KernelHandle owner(held);
    try {
      settings_.ReadSetting(kSection, kKey, "default");
      ADD_FAILURE() << "no exception";
    } catch (const toolkit::Exception& error) {
      EXPECT_EQ(error.Message(), W(path_ + " を読み込めません"));
    }
  }
  EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), "stored") << "readable again once let go";

  // Held by another reader that shares: readable.
  const HANDLE shared = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(shared, INVALID_HANDLE_VALUE);
  const toolkit::KernelHandle sharedOwner(shared);
  EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), "stored");

  const std::string folder = dir_ / "folder.ini";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  settings_.SetFileName(folder);
  EXPECT_THROW(settings_.ReadSetting(kSection, kKey, "default"), toolkit::Exception);
  // Absent from its folder: the default. In a folder not found (a share that has dropped): unknown.
  settings_.SetFileName(dir_ / "absent.ini");
  EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), "default");
  settings_.SetFileName(dir_ / "absent\\mildan.ini");
  EXPECT_THROW(settings_.ReadSetting(kSection, kKey, "default"), toolkit::Exception);
}

TEST_F(IniGTFile, ValuesTheFileCannotCarryAreRefusedNotCorrupted) {
  // Stores a good value first, so the checks at the end show that a refused write leaves the
  // earlier entry untouched.
  settings_.WriteSetting(kSection, kKey, "kept");
  // Written as it is, the first value would end its line early and add a MasterCode entry of its
  // own. The last one is given its length because the constructor would otherwise stop at the null
  // byte.
  for (const std::string& value : {std::string("a\r\nMasterCode=x"), std::string("a\nb"), std::string("a\0b", 3)}) {
    EXPECT_THROW(settings_.WriteSetting(kSection, kKey, value), toolkit::Exception);
  }
  EXPECT_EQ(settings_.ReadSetting(kSection, kKey, "default"), "kept");
  EXPECT_EQ(ReadBytes(path_), "[Setting]\r\nPassword=\xA2kept\xA3\r\n");
}

// A name with a backslash or a colon is taken as it stands; any other is appended to the base
// directory, even one with a forward slash. The second byte of 表 in code page 932 is 0x5C, the
// backslash's code, so the search must go by characters and not by bytes.
TEST(IniGTPath, ResolvesAgainstTheBaseDirectory) {
  const std::string app = ApplicationDirectory();
  const std::string win = WindowsDirectory() + "\\";
  const struct {
    const char* name;
    std::string application, windows, none;
  } cases[] = {
      {"mildan.ini", app + "mildan.ini", win + "mildan.ini", "mildan.ini"},
      {"C:\\Tools\\mildan.ini", "C:\\Tools\\mildan.ini", "C:\\Tools\\mildan.ini", "C:\\Tools\\mildan.ini"},
      {"conf\\mildan.ini", "conf\\mildan.ini", "conf\\mildan.ini", "conf\\mildan.ini"},
      {"D:mildan.ini", "D:mildan.ini", "D:mildan.ini", "D:mildan.ini"},
      {"conf/mildan.ini", app + "conf/mildan.ini", win + "conf/mildan.ini", "conf/mildan.ini"},
      {"表.ini", app + "表.ini", win + "表.ini", "表.ini"},
      {"", app, win, ""},
  };
  for (const auto& c : cases) {
    TIniGT settings(nullptr);
    settings.SetFileName(c.name);
    EXPECT_EQ(settings.IniFile().FileName(), W(c.application)) << c.name;
    settings.SetDefaultDir(ddWindows);
    EXPECT_EQ(settings.IniFile().FileName(), W(c.windows)) << c.name;
    settings.SetDefaultDir(ddNone);
    EXPECT_EQ(settings.IniFile().FileName(), W(c.none)) << c.name;
    // Going back gives the first result again, because each change resolves anew from the name as
    // it was set and not from the last resolved path.
    settings.SetDefaultDir(ddApplication);
    EXPECT_EQ(settings.IniFile().FileName(), W(c.application)) << c.name;
    EXPECT_EQ(settings.FileName(), c.name);
  }
}

// The path stays empty until a setter or Loaded resolves it. Setting an empty name explicitly is
// different: it gives the base directory itself, as the last case above shows.
TEST(IniGTPath, StartsOnAnEmptyPathWithoutTouchingFiles) {
  TIniGT settings(nullptr);
  EXPECT_EQ(settings.DefaultDir(), ddApplication);
  EXPECT_EQ(settings.FileName(), "");
  EXPECT_EQ(settings.IniFile().FileName(), L"");
}

// Under ddNone the bare name goes to the profile functions unchanged, and they look for it in the
// Windows directory. The two components therefore meet in one file although their resolved paths
// differ.
TEST(IniGTPath, BareNameUnderNoneIsTheFileInTheWindowsDirectory) {
  TIniGT none(nullptr), windows(nullptr);
  none.SetDefaultDir(ddNone);
  none.SetFileName("mildan-inigt-test.ini");
  windows.SetDefaultDir(ddWindows);
  windows.SetFileName("mildan-inigt-test.ini");
  none.WriteSetting(kSection, kKey, "shared");
  EXPECT_EQ(windows.ReadSetting(kSection, kKey, "default"), "shared");
  // Deletes by the full path of the ddWindows component; the bare name would be looked for in the
  // current directory.
  DeleteFileW(windows.IniFile().FileName().c_str());
}

TEST(IniGTLoaded, EmptyNameBecomesTheExecutableNameWithIni) {
  TIniGT settings(nullptr);
  settings.Loaded();
  const std::string exe = testing_support::ThisTestExecutable().substr(ApplicationDirectory().size());
  // The last four characters cut off are the executable's ".exe".
  EXPECT_EQ(settings.FileName(), exe.substr(0, exe.size() - 4) + ".ini");
  EXPECT_EQ(settings.IniFile().FileName(), W(ApplicationDirectory() + settings.FileName()));

  TIniGT named(nullptr);
  // A name set before loading is kept; only an empty one is filled in.
  named.SetFileName("mildan.ini");
  named.Loaded();
  EXPECT_EQ(named.FileName(), "mildan.ini");

  TIniGT designing(nullptr);
  // While designing, even an empty name is left alone.
  designing.SetState(toolkit::ComponentState::Designing, true);
  designing.Loaded();
  EXPECT_EQ(designing.FileName(), "");
}

// Copies of a probe under other names show what end-of-loading makes of the executable's name.
TEST(IniGTLoaded, ExecutableNamesWithoutOrWithTwoExtensions) {
  TempDir dir;
  const std::string probe = ApplicationDirectory() + LOADED_PROBE_EXE;
  for (const auto& [exeName, expected] : {std::pair{"mildan.exe", "mildan.ini"}, std::pair{"my.lock.exe", "my.lock.ini"},
                                          std::pair{"表示.exe", "表示.ini"}, std::pair{"mildan", "mildan.ini"}}) {
    const std::string exe = dir / exeName;
    testing_support::CopyFileTo(probe, exe);
    const std::string out = dir / "out.txt";
    // The probe resolves under ddNone, so it reports the bare name without a folder. The quotation
    // marks keep a path with blanks as one argument, and each run overwrites the output of the one
    // before.
    EXPECT_EQ(testing_support::RunAndWait(exe, "\"" + out + "\""), 0u) << exeName;
    EXPECT_EQ(ReadBytes(out), expected) << exeName;
  }
}

}  // namespace
