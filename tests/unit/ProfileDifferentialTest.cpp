// Our profile file against the system's profile functions under code page 932, on the same
// files: every value read the same, and the same file after a write of the same key. The system
// reads a file without a byte-order mark as code page 932 even when it is UTF-8 text (Notepad's);
// ours reads it as UTF-8, and such a file is held against the system on its code page 932 text.
// A NUL outside UTF-16 the system reads past; ours refuses such a file as no text.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/SettingMarks.h"
#include "support/TestFiles.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"
#include "toolkit/IniFile.h"

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

std::string Bytes(size_t count, char fill = 'x') { return std::string(count, fill); }
std::string Repeated(const std::string& unit, size_t count) {
  std::string result;
  for (size_t i = 0; i < count; i++) result += unit;
  return result;
}

struct Entry {
  std::string section, key;
};

std::wstring WideOfUtf8(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int needed = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), needed);
  return wide;
}

// Whether the system's strict conversion from UTF-8 takes all of it.
bool ConvertsFromUtf8(const std::string& bytes) {
  return bytes.empty() ||
         MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

// In the code page given, with the system's default character for what it cannot hold.
std::string Narrow(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int needed = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), length, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

// Our rule for a file without a byte-order mark, told by the system's conversion: UTF-8 when all
// of it converts and a byte is above 0x7F.
bool IsNotepadsUtf8(const std::string& file) {
  if (file.starts_with("\xEF\xBB\xBF") || file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF")) return false;
  const bool ascii = std::none_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return !ascii && ConvertsFromUtf8(file);
}

// The text that the system is given for a file of ours: the code page 932 form of a file that we
// read as UTF-8, the same bytes otherwise.
std::string SystemText(const std::string& file, bool utf8) { return utf8 ? Narrow(WideOfUtf8(file), 932) : file; }

// The system caches a profile file by its name: every file here gets a name of its own.
class ProfileFiles {
 public:
  // The counter only goes up, so no name comes back within one object, even for the same bytes.
  std::string Fresh(const std::string& bytes) {
    const std::string path = dir_ / ("p" + std::to_string(count_++) + ".ini");
    WriteBytes(path, bytes);
    return path;
  }

  static std::string SystemRead(const std::string& path, const Entry& entry, const std::string& fallback) {
    // The longest answer is 2047 bytes and a NUL, so longer values also compare where each side
    // cuts them.
    char buffer[2048];
    // The names are passed as C strings and are never null: an empty one is looked up as a name,
    // where a null would make the system list all names instead.
    const DWORD length =
        GetPrivateProfileStringA(entry.section.c_str(), entry.key.c_str(), fallback.c_str(), buffer, 2048, path.c_str());
    return std::string(buffer, length);
  }
  static std::string OurRead(const std::string& path, const Entry& entry, const std::string& fallback) {
    // A new object for each read, built from the path widened out of code page 932.
    return toolkit::TIniFile(toolkit::WideFromCp932(path)).ReadString(entry.section, entry.key, fallback);
  }

  // The system's own form of a file: rewritten by it after a change made and taken back.
  std::string SystemForm(const std::string& bytes) {
    // The null value deletes the probe key again, so what stays different from the input is the
    // system's rewriting. A file already in that form comes back byte for byte, which the
    // comparison after a write relies on.
    const std::string path = Fresh(bytes);
    WritePrivateProfileStringA("", "mildan-probe", "1", path.c_str());
    WritePrivateProfileStringA("", "mildan-probe", nullptr, path.c_str());
    return ReadBytes(path);
  }

 private:
  TempDir dir_;
  unsigned count_ = 0;
};

// The section and key names that a file's lines hold, with blanks and in other cases.
std::vector<Entry> EntriesOf(const std::string& file, const Entry& written) {
  // The nameless section, the written names and a key called "absent" are asked for whatever the
  // file holds, so even an empty file gives 2 x 2 = 4 entries.
  std::vector<std::string> sections{"", written.section}, keys{written.key, "absent"};
  size_t begin = 0;
  while (begin < file.size()) {
    // CR and LF each end a line. The empty line this finds inside a CR LF adds no name.
    size_t end = file.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = file.size();
    const std::string line = file.substr(begin, end - begin);
    // The last "]" closes the header, so "[S]x]y" gives "S]x". This looks at bytes, not
    // characters, which does no harm: a name split oddly is still put to both readers alike.
    const size_t open = line.find('['), close = line.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
      sections.push_back(line.substr(open + 1, close - open - 1));
    } else if (!line.empty()) {
      // Without a "=" find gives npos and substr takes the whole line, so a bare key is asked for
      // as well.
      keys.push_back(line.substr(0, line.find('=')));
    }
    begin = end + 1;
  }
  std::vector<Entry> entries;
  // Every section is paired with every key, also where the file has no such pair; those reads must
  // give the fallback on both sides.
  for (const std::string& section : sections) {
    for (const std::string& key : keys) entries.push_back({section, key});
  }
  return entries;
}

// One file: the reads of every entry, then a write of the same key by both. A file that we read as
// UTF-8 is given to the system in code page 932, and ours after the write is compared in that form
// too; it must still be UTF-8 without a mark.
void ExpectSameAsTheSystem(ProfileFiles& files, const std::string& file, const Entry& written, const std::string& value,
                           const std::string& name) {
  const bool utf8 = IsNotepadsUtf8(file);
  const std::string systemFile = SystemText(file, utf8);
  const std::string label = name + (utf8 ? " (UTF-8)" : "") + ": [" + written.section + "] " + written.key + "=" +
                            value + " in\n" + systemFile;
  const std::vector<Entry> entries = EntriesOf(systemFile, written);
  const std::string before = files.Fresh(file), systemBefore = files.Fresh(systemFile);
  for (const Entry& entry : entries) {
    for (const std::string& fallback : {std::string("\xA2" "d \xA3"), std::string("\"d \"  ")}) {
      EXPECT_EQ(ProfileFiles::OurRead(before, entry, fallback), ProfileFiles::SystemRead(systemBefore, entry, fallback))
          << label << ": [" << entry.section << "] " << entry.key;
    }
  }

  const std::string system = files.Fresh(systemFile), ours = files.Fresh(file);
  ASSERT_TRUE(WritePrivateProfileStringA(written.section.c_str(), written.key.c_str(), value.c_str(), system.c_str()));
  toolkit::TIniFile(toolkit::WideFromCp932(ours)).WriteString(written.section, written.key, value);
  const std::string systemBytes = ReadBytes(system), ourBytes = ReadBytes(ours);
  if (utf8) {
    EXPECT_TRUE(ConvertsFromUtf8(ourBytes)) << label << ": UTF-8 after the write";
    EXPECT_FALSE(ourBytes.starts_with("\xEF\xBB\xBF")) << label;
  }
  const std::string ourText = SystemText(ourBytes, utf8);
  if (files.SystemForm(systemFile) == systemFile || systemBytes == systemFile) {
    EXPECT_EQ(ourText, systemBytes) << label;
  } else {
    // The system rewrote the whole file in its own form; ours changed one line.
    EXPECT_EQ(files.SystemForm(ourText), systemBytes) << label;
  }
  for (const Entry& entry : entries) {
    EXPECT_EQ(ProfileFiles::OurRead(ours, entry, "d"), ProfileFiles::SystemRead(system, entry, "d"))
        << label << " after the write: [" << entry.section << "] " << entry.key;
  }
}

// The same text in UTF-8.
std::string Utf8Of(const std::string& cp932) { return Narrow(toolkit::WideFromCp932(cp932), CP_UTF8); }

// A file that holds a NUL outside UTF-16: ours neither reads it nor writes into it.
void ExpectRefusedAsNoText(ProfileFiles& files, const std::string& file, const Entry& written, const std::string& name) {
  const std::string path = files.Fresh(file);
  const toolkit::TIniFile ours(toolkit::WideFromCp932(path));
  try {
    ours.ReadString(written.section, written.key, "d");
    ADD_FAILURE() << name << ": read";
  } catch (const toolkit::Exception& error) {
    EXPECT_EQ(error.Message(), toolkit::WideFromCp932(path + " が壊れています")) << name;
  }
  toolkit::TIniFile writer(toolkit::WideFromCp932(path));
  EXPECT_THROW(writer.WriteString(written.section, written.key, "v"), toolkit::Exception) << name;
  EXPECT_EQ(ReadBytes(path), file) << name;
}

// The system's A functions split bytes by the process's code page. Under another one they would
// take 0x95 0x5C for other characters, and the comparisons would mean nothing.
TEST(ProfileDifferential, CodePageIs932) { ASSERT_EQ(GetACP(), 932u); }

TEST(ProfileDifferential, TableOfFiles) {
  const std::string mildan = "[Setting]\r\nPassword=\xA2$pbkdf2-sha256$1000$c2FsdA$abc\xA3\r\n";
  const struct {
    std::string file;
    Entry written;
    std::string value;
  } cases[] = {
      {mildan, {"Setting", "Password"}, text::WrapSetting("new")},
      {mildan, {"Setting", "Password"}, text::WrapSetting("$pbkdf2-sha256$1000$c2FsdA$abc")},
      {"[Setting]\r\nPassword=plain old\r\n", {"Setting", "Password"}, text::WrapSetting(" blanks ")},
      {"", {"Setting", "Password"}, text::WrapSetting("")},
      {"\xEF\xBB\xBF[Setting]\r\nPassword=\xE8\xA1\xA8\r\n", {"Setting", "Password"}, text::WrapSetting("\x95\x5C")},
      {std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0h\x88\r\0\n\0", 22), {"S", "k"}, "\x95\x5C\x8E\xA6"},
      {"[Setting]\rPassword=cr\r[Other]\rk=1\r", {"Setting", "Password"}, text::WrapSetting("x")},
      {"[Setting]\nPassword=lf\n[Other]\nk=1\n", {"Other", "j"}, text::WrapSetting("x")},
      {"[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\nj=4\r\n", {"S", "k"}, "5"},
      {"[S]\r\nk=1\r\n[S]\r\nj=4\r\n", {"S", "j"}, "5"},
      {"[S]\r\nk\r\nj=1\r\n", {"S", "k"}, "v"},
      {"  [ S\t]  \r\n \t k \x1A=\x0B v w \x0C\x1A\r\n\r\n", {"S", "k"}, "w"},
      {"[S]\r\n; comment\r\n;k=c\r\nk=v\r\n\r\n[T]\r\n", {"S", "j"}, "w"},
      {"[setting]\r\npassword=\"q\"\r\n", {"SETTING", "PASSWORD"}, "\"q\""},
      {"[S]\r\nk=" + Bytes(3000) + "\r\n", {"S", "k"}, Bytes(2045)},
      {"[S]\r\nk=\"" + Bytes(2046) + "\"\r\n", {"S", "j"}, "'" + Bytes(2000) + "'"},
      {"[S]\r\nk=x" + Repeated("\x95\x5C", 1500) + "\r\n", {"S", "k"}, text::WrapSetting(Repeated("\x95\x5C", 1022))},
      {"[S]\r\nk=v\r\n", {"Absent", "k"}, "v"},
      {"[S]\r\nk=v", {"Absent", "k"}, "v"},
      {"[\x95\x5C\x8E\xA6]\r\n\x83\x5C\x83t\x83g=1\r\n[\x83]]\r\n\x83[=2\r\n", {"\x95\x5C\x8E\xA6", "\x83\x5C\x83t\x83g"}, "3"},
      {"[\x83" "a]\r\n\x83" "A=1\r\n", {"\x83" "A", "\x83" "a"}, "2"},
      {"[\x82\x60]\r\n\x82\x81=1\r\n", {"\x82\x81", "\x82\x60"}, "2"},
      {"[S]\r\nk=\x81\x40v\x81\x40\r\n", {"S", "\x81\x40k"}, "w"},
      {"k=v\r\n[S]\r\n", {"", "j"}, "w"},
      {"[S]x]y\r\nk=v\r\n[T\r\n", {"S]x", "[T"}, "w"},
      // UTF-16BE: mildan's file, and "[設定]" with "名=値" and a CR alone.
      {testing_support::Utf16BeFile(mildan), {"Setting", "Password"}, text::WrapSetting("new")},
      {testing_support::Utf16BeFile("[\x90\xDD\x92\xE8]\r\x96\xBC=\x92\x6C\r\n"), {"\x90\xDD\x92\xE8", "k"}, "\x95\x5C"},
  };
  ProfileFiles files;
  int index = 0;
  for (const auto& c : cases) {
    EXPECT_FALSE(IsNotepadsUtf8(c.file)) << index;
    ExpectSameAsTheSystem(files, c.file, c.written, c.value, "case " + std::to_string(index++));
  }
}

// What a crash can leave of a file being written: NUL bytes, all of it or in part, after a UTF-8
// mark too. The system reads such files as far as it can; ours refuses them.
TEST(ProfileDifferential, FilesWithANulAreNoText) {
  const std::string mildan = "[Setting]\r\nPassword=\xA2$pbkdf2-sha256$1000$c2FsdA$abc\xA3\r\n";
  const std::string files[] = {
      std::string(64, '\0'),
      std::string(1, '\0'),
      mildan + std::string(8, '\0'),
      std::string("[S]\r\nk=a\0b\r\n", 12),
      "\xEF\xBB\xBF" + mildan + std::string(1, '\0'),
  };
  ProfileFiles profiles;
  int index = 0;
  for (const std::string& file : files) ExpectRefusedAsNoText(profiles, file, {"Setting", "Password"}, std::to_string(index++));
}

// Files without a byte-order mark that we read as UTF-8 (held against the system on their code
// page 932 text), and code page 932 files near them that we do not.
TEST(ProfileDifferential, TableOfFilesWithoutAMark) {
  const std::string mildan = "[Setting]\r\nPassword=\xA2$pbkdf2-sha256$1000$c2FsdA$abc\xA3\r\n";
  const struct {
    std::string file;
    Entry written;
    std::string value;
    bool utf8;
  } cases[] = {
      // UTF-8 without a mark, as Notepad saves it: mildan's file; "; ミルダン", "[設定]", "名 = ｢値｣";
      // line ends of CR alone and "ソフト" without marks.
      {Utf8Of(mildan), {"Setting", "Password"}, text::WrapSetting("new"), true},
      {Utf8Of("; \x83\x7E\x83\x8B\x83\x5F\x83\x93\r\n[\x90\xDD\x92\xE8]\r\n\x96\xBC = \xA2\x92\x6C\xA3\r\n"),
       {"\x90\xDD\x92\xE8", "\x96\xBC"}, text::WrapSetting("\x95\x5C"), true},
      {Utf8Of("[S]\rk=\x83\x5C\x83t\x83g\r[T]\r"), {"T", "k"}, "\x8E\xA6", true},
      // Code page 932 that is UTF-8 text by chance: ﾃｩ is é.
      {"[S]\r\nk=\xC3\xA9\r\n", {"S", "j"}, "v", true},
      // Code page 932 that is not: mildan's file, ﾃｽﾄ, and ﾀｯ in the form of an overlong "/".
      {mildan, {"Setting", "Password"}, text::WrapSetting("new"), false},
      {"[S]\r\nk=\xC3\xBD\xC4\r\n", {"S", "k"}, "v", false},
      {"[S]\r\nk=\xC0\xAF\r\n", {"S", "k"}, "v", false},
  };
  ProfileFiles files;
  int index = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(IsNotepadsUtf8(c.file), c.utf8) << index;
    ExpectSameAsTheSystem(files, c.file, c.written, c.value, "case " + std::to_string(index++));
  }
}

// Files made of the pieces that matter, from a fixed seed.
TEST(ProfileDifferential, GeneratedFiles) {
  const std::vector<std::string> sections{"Setting", "setting", "S", "s", "T", "\x95\x5C\x8E\xA6", "\x83\x5C\x83t\x83g",
                                          "\x83" "a", "\x83" "A", "\x83]", ""};
  const std::vector<std::string> headers(sections.begin(), sections.end() - 1);
  const std::vector<std::string> keys{"Password", "PASSWORD", "MasterCode", "k", "K", "\x95\x5C", "\x83[",
                                      "\x83" "a", ";k", "[k", "k k"};
  const std::vector<std::string> values{"", "v", "\xA2v\xA3", "\xA2 v \xA3", "\"q\"", "'q'", "\"q'", "a=b",
                                        "\x95\x5C\x8E\xA6", "\x81\x40", "[x]", ";", Bytes(300), "\xA2\xA3"};
  const std::vector<std::string> blanks{"", "", "", " ", "\t", " \t "};
  const std::vector<std::string> lineEnds{"\r\n", "\r\n", "\r\n", "\r", "\n", "\r\n\r\n"};
  // A key that begins with "[" is written as a section's header.
  std::vector<std::string> writtenKeys = keys;
  std::erase(writtenKeys, "[k");
  std::mt19937 random(16);
  auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  const int count = 800;
  ProfileFiles files;
  for (int i = 0; i < count; i++) {
    // Half the files in the system's own form, as every file mildan writes.
    const bool plain = i % 2 == 0;
    std::string file;
    const int lines = static_cast<int>(random() % 8);
    for (int line = 0; line < lines; line++) {
      const std::string blank = plain ? "" : pick(blanks);
      const std::string lineEnd = plain ? "\r\n" : pick(lineEnds);
      switch (random() % 4) {
        // Not "[]": the system drops such a header when it rewrites the file (its entries join the first section).
        case 0: file += blank + "[" + pick(headers) + "]" + blank + lineEnd; break;
        case 1:
        case 2: file += blank + pick(keys) + blank + "=" + blank + pick(values) + blank + lineEnd; break;
        default: file += plain ? pick(keys) + "=" + lineEnd : blank + pick(keys) + lineEnd; break;
      }
    }
    if (!plain && random() % 4 == 0 && !file.empty()) file.resize(file.find_last_not_of("\r\n") + 1);
    const std::string value = random() % 2 ? text::WrapSetting(pick(values)) : pick(values);
    const Entry written{pick(sections), pick(writtenKeys)};
    ExpectSameAsTheSystem(files, file, written, value, "generated " + std::to_string(i));
    // Every fourth file also as Notepad would save it, drawing nothing from the seed: the files
    // above stay the same.
    if (i % 4 == 1 && IsNotepadsUtf8(Utf8Of(file))) {
      ExpectSameAsTheSystem(files, Utf8Of(file), written, value, "generated " + std::to_string(i));
    }
    // And every fourth as UTF-16BE, or with a NUL where a cut write would leave one.
    if (i % 4 == 3) ExpectSameAsTheSystem(files, testing_support::Utf16BeFile(file), written, value, "generated " + std::to_string(i) + " (UTF-16BE)");
    if (i % 4 == 2) ExpectRefusedAsNoText(files, file + std::string(i % 7 + 1, '\0'), written, "generated " + std::to_string(i));
    if (HasFailure()) break;
  }
}

}  // namespace
