#include "ProfileText.h"

#include <vector>

#include "text/LeadBytes.h"

namespace text {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x09 && byte <= 0x0D) || byte == 0x1A || byte == 0x20;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsTrailByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// A lead byte takes only a byte that can follow it: a blank, "=" or a line end never joins it.
std::size_t CharacterLength(std::string_view text, std::size_t i) {
  return IsCp932LeadByte(text[i]) && i + 1 < text.size() && IsTrailByte(text[i + 1]) ? 2 : 1;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The profile functions hand texts on as C strings.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Letters of double-byte characters keep their case, also an ASCII letter as second byte.
bool NamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t length = CharacterLength(a, i);
    if (length == 2 ? a.substr(i, 2) != b.substr(i, 2) : FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    i += length;
  }
  return true;
}

struct Line {
  std::size_t begin;
  std::size_t end;   // of its text
  std::size_t next;  // after its line end: CR LF, CR or LF
};

std::vector<Line> Lines(std::string_view file) {
  std::vector<Line> lines;
  for (std::size_t begin = 0; begin < file.size();) {
    std::size_t end = begin;
    while (end < file.size() && !IsLineEnd(file[end])) end++;
    std::size_t next = end;
    if (next < file.size()) next += file.substr(next, 2) == kLineEnd ? 2 : 1;
    lines.push_back({begin, end, next});
    begin = next;
  }
  return lines;
}

// The name between "[" and the last "]" of a section's header line; nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view text) {
  if (text.empty() || text.front() != '[') return std::nullopt;
  std::optional<std::size_t> close;
  for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
    if (text[i] == ']') close = i;
  }
  if (!close) return std::nullopt;
  return Trimmed(text.substr(1, *close - 1));
}

struct Lookup {
  std::vector<Line> lines;
  bool sectionFound = false;
  std::optional<std::size_t> lastLine;  // the section's last line that is not blank, its header included
  std::optional<std::size_t> keyLine;
  std::string_view keyName;
  std::optional<std::string_view> value;  // none for a line without "="
};

// The first section of that name (lines before any header make one without a name), and in it
// the first key of that name.
Lookup Find(std::string_view file, std::string_view section, std::string_view key) {
  Lookup found;
  found.lines = Lines(file);
  bool inside = section.empty();
  found.sectionFound = inside;
  for (std::size_t index = 0; index < found.lines.size(); index++) {
    const Line& line = found.lines[index];
    const std::string_view text = Trimmed(file.substr(line.begin, line.end - line.begin));
    if (text.empty()) continue;
    if (const auto name = SectionName(text)) {
      if (inside) break;
      if (found.sectionFound || !NamesMatch(UpToNul(*name), section)) continue;
      inside = found.sectionFound = true;
      found.lastLine = index;
      continue;
    }
    if (!inside) continue;
    found.lastLine = index;
    if (found.keyLine) continue;
    const std::size_t equals = text.find('=');
    const std::string_view name = Trimmed(text.substr(0, equals));
    if (!NamesMatch(UpToNul(name), key)) continue;
    found.keyLine = index;
    found.keyName = name;
    if (equals != std::string_view::npos) found.value = Trimmed(text.substr(equals + 1));
  }
  return found;
}

std::string_view Unquoted(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::string_view CutBetweenCharacters(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = CharacterLength(text, end);
    if (end + length > limit) break;
    end += length;
  }
  return text.substr(0, end);
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ProfileRead(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
  const Lookup found = Find(file, UpToNul(Trimmed(section)), UpToNul(Trimmed(key)));
  const std::string_view text =
      found.value ? UpToNul(*found.value) : WithoutTrailingSpaces(UpToNul(defaultValue));
  return std::string(CutBetweenCharacters(Unquoted(text), kProfileReadLimit));
}

std::optional<ProfileEdit> ProfileWrite(std::string_view file, std::string_view section, std::string_view key,
                                        std::string_view value) {
  section = UpToNul(Trimmed(section));
  key = UpToNul(Trimmed(key));
  // Blanks before the value would not be read back.
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  const Lookup found = Find(file, section, key);

  if (found.keyLine) {
    if (found.value && UpToNul(*found.value) == value) return std::nullopt;
    const Line& line = found.lines[*found.keyLine];
    return ProfileEdit{line.begin, line.end, std::string(found.keyName) + "=" + std::string(value)};
  }
  const std::string entry = std::string(key) + "=" + std::string(value) + std::string(kLineEnd);
  const bool endsOpen = !file.empty() && !IsLineEnd(file.back());
  if (!found.sectionFound) {
    const std::string lead = endsOpen ? std::string(kLineEnd) : std::string();
    return ProfileEdit{file.size(), file.size(), lead + "[" + std::string(section) + "]" + std::string(kLineEnd) + entry};
  }
  if (!found.lastLine) return ProfileEdit{0, 0, entry};
  const Line& last = found.lines[*found.lastLine];
  if (last.next == last.end) return ProfileEdit{file.size(), file.size(), std::string(kLineEnd) + entry};
  return ProfileEdit{last.next, last.next, entry};
}

std::string Applied(std::string_view file, const ProfileEdit& edit) {
  std::string result(file.substr(0, edit.begin));
  result += edit.insert;
  result += file.substr(edit.end);
  return result;
}

}  // namespace text
