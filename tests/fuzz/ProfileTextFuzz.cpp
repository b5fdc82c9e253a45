// The profile file's bytes: a written value reads back, every other entry reads as before, and
// nothing but one line changes. Input: section length, key length, value length (two bytes),
// then the section, key and value, then the file. The edit carried to a UTF-16 (either byte order)
// and a UTF-8 body changes the same line. A file without a mark is UTF-8 exactly when it holds no
// NUL and a second reading of UTF-8 calls it UTF-8 text, a file with a NUL and no UTF-16 mark is no
// text, and a code page 932 file stays one when a value is written into it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "text/EncodedProfile.h"
#include "text/ProfileText.h"
#include "text/SettingMarks.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string WithoutLineBreaksOrNul(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != '\0' && !IsLineEnd(c)) kept += c;
  }
  return kept;
}

// Names that the file's lines can hold: whole characters, no "=" in a key, no key taken for a
// section's header.
bool Storable(std::string_view name, bool isKey) {
  if (name.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) return false;
  if (fuzz::EndsInLoneLeadByte(name)) return false;
  for (size_t i = 0; i + 1 < name.size(); i++) {
    if (fuzz::IsCharacterBoundary(name, i) && text::IsCp932LeadByte(name[i]) &&
        static_cast<unsigned char>(name[i + 1]) < 0x40) {
      return false;
    }
  }
  if (!isKey) return true;
  const size_t first = name.find_first_not_of(" \t\v\f\x1A");
  return name.find('=') == std::string_view::npos && (first == std::string_view::npos || name[first] != '[');
}

// Strict UTF-8 read a second way, by code points: each sequence's value needs its length, is no
// surrogate and is at most U+10FFFF; true when it holds one sequence of more than one byte.
bool IsUtf8TextByCodePoints(std::string_view bytes) {
  constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  bool multiByte = false;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
    if (length == 0 || bytes.size() - i < length) return false;
    uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; k++) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3Fu);
    }
    if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
    multiByte = multiByte || length > 1;
    i += length;
  }
  return multiByte;
}

bool HasUtf16Mark(std::string_view file) { return file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF"); }
bool HasMark(std::string_view file) { return file.starts_with("\xEF\xBB\xBF") || HasUtf16Mark(file); }

// Names of the file's own lines, to read before and after.
std::vector<std::string> NamesIn(std::string_view file, bool sections) {
  std::vector<std::string> names{""};
  size_t begin = 0;
  while (begin < file.size() && names.size() < 12) {
    size_t end = begin;
    while (end < file.size() && !IsLineEnd(file[end])) end++;
    const std::string_view line = file.substr(begin, end - begin);
    const size_t open = line.find('[');
    if (sections && open != std::string_view::npos) {
      names.emplace_back(line.substr(open + 1, line.rfind(']') == std::string_view::npos ? std::string_view::npos
                                                                                        : line.rfind(']') - open - 1));
    } else if (!sections) {
      names.emplace_back(line.substr(0, line.find('=')));
    }
    begin = end + 1;
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t at = 4;
  auto take = [&](size_t length) {
    const std::string_view part = input.substr(std::min(at, size), length);
    at += part.size();
    return part;
  };
  const std::string section(take(data[0] % 16));
  const std::string key(take(data[1] % 16));
  const std::string value = WithoutLineBreaksOrNul(take((data[2] | data[3] << 8) % 2046));
  const std::string_view file = input.substr(std::min(at, size));
  const std::string stored = text::WrapSetting(value);

  for (const std::string& s : NamesIn(file, true)) {
    for (const std::string& k : NamesIn(file, false)) {
      const std::string read = text::ProfileRead(file, s, k, "");
      FUZZ_REQUIRE(read.size() <= text::kProfileReadLimit);
    }
  }

  const text::EncodedProfile decoded = text::DecodedProfile(std::string(file));
  const bool nul = file.find('\0') != std::string_view::npos;
  FUZZ_REQUIRE((decoded.encoding == text::ProfileEncoding::kNotText) == (nul && !HasUtf16Mark(file)));
  if (!HasMark(file)) {
    FUZZ_REQUIRE(decoded.mark.empty());
    FUZZ_REQUIRE((decoded.encoding == text::ProfileEncoding::kUtf8) == (!nul && IsUtf8TextByCodePoints(file)));
    FUZZ_REQUIRE(!text::IsUtf16(decoded.encoding));
  }

  const auto edit = text::ProfileWrite(file, section, key, stored);
  const std::string after = edit ? text::Applied(file, *edit) : std::string(file);
  // A value between the marks, 0xA2 just after "=", is never UTF-8.
  if (decoded.encoding == text::ProfileEncoding::kCp932 && !HasMark(after)) {
    FUZZ_REQUIRE(text::DecodedProfile(after).encoding == text::ProfileEncoding::kCp932);
  }
  if (edit) {
    // One line's text gives way, or whole lines come in at a line's start or the end.
    FUZZ_REQUIRE(edit->begin <= edit->end && edit->end <= file.size());
    FUZZ_REQUIRE(edit->begin == 0 || IsLineEnd(file[edit->begin - 1]) || edit->begin == file.size());
    FUZZ_REQUIRE(edit->end == edit->begin || edit->end == file.size() || IsLineEnd(file[edit->end]));
    for (size_t i = edit->begin; i < edit->end; i++) FUZZ_REQUIRE(!IsLineEnd(file[i]));
    // Carried to a body in another encoding (here each byte as one UTF-16 unit, and as itself
    // after a UTF-8 mark), the edit changes the same line: the body reads as the edited text.
    const auto widened = [](std::string_view bytes) {
      std::string wide;
      for (const char c : bytes) wide += {c, '\0'};
      return wide;
    };
    const text::EncodedProfile utf16 = text::DecodedProfile("\xFF\xFE" + widened(file));
    FUZZ_REQUIRE(text::EditedBody(utf16, file, *edit, widened) == widened(after));
    const auto widenedBigEndian = [](std::string_view bytes) {
      std::string wide;
      for (const char c : bytes) wide += {'\0', c};
      return wide;
    };
    const text::EncodedProfile utf16Be = text::DecodedProfile("\xFE\xFF" + widenedBigEndian(file));
    FUZZ_REQUIRE(text::EditedBody(utf16Be, file, *edit, widenedBigEndian) == widenedBigEndian(after));
    const auto same = [](std::string_view bytes) { return std::string(bytes); };
    if (!nul) {
      const text::EncodedProfile utf8 = text::DecodedProfile("\xEF\xBB\xBF" + std::string(file));
      FUZZ_REQUIRE(text::EditedBody(utf8, file, *edit, same) == after);
    }
    // Without a mark the same, and nothing is put before the body.
    if (decoded.encoding == text::ProfileEncoding::kUtf8 && decoded.mark.empty()) {
      FUZZ_REQUIRE(text::EditedBody(decoded, file, *edit, same) == after);
    }
  }

  if (!Storable(section, false) || !Storable(key, true)) return 0;
  FUZZ_REQUIRE(text::UnwrapSetting(text::ProfileRead(after, section, key, "")) == value);
  // Written again, nothing changes.
  FUZZ_REQUIRE(!text::ProfileWrite(after, section, key, stored));

  // An entry that a second value also leaves as it was is another one: it reads as before.
  const auto otherEdit = text::ProfileWrite(file, section, key, text::WrapSetting(value.empty() ? "x" : ""));
  const std::string otherAfter = otherEdit ? text::Applied(file, *otherEdit) : std::string(file);
  for (const std::string& s : NamesIn(file, true)) {
    for (const std::string& k : NamesIn(file, false)) {
      const std::string read = text::ProfileRead(after, s, k, "d");
      if (read != text::ProfileRead(otherAfter, s, k, "d")) continue;
      FUZZ_REQUIRE(read == text::ProfileRead(file, s, k, "d"));
    }
  }
  return 0;
}
