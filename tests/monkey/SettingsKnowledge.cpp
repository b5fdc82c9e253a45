/*
 * Reads the settings file independently and predicts what an OK in the dialog does to it. The
 * bytes are cut into lines that keep their line ends, each line is placed in its section with its
 * key, and both the lookups and the write check work on that list. OutcomeOf judges the boxes,
 * WriteOf turns an OK that writes into expected values, and WriteMismatch holds the new file
 * against the old one and those values. Verifiers it confirms go into the caller's map, which
 * RightEntries needs later to turn a stored verifier back into its secret.
 */
#include "SettingsKnowledge.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "toolkit/Raii.h"

namespace monkey {
namespace {

constexpr char kDefaultMasterCode[] = "736041";
constexpr char kVerifierPrefix[] = "$pbkdf2-sha256$";

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes
// above 0x7F would be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A line of the file with its own line end, so that what is kept can be compared byte for byte.
struct Line {
  std::string text, end;
};

// Joining text and end of the lines gives the input back unchanged: "a\r\nb" becomes {"a", "\r\n"}
// and {"b", ""}. A '\r' with no '\n' after it stays in the text.
std::vector<Line> LinesOf(const std::string& bytes) {
  std::vector<Line> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t newline = bytes.find('\n', at);
    std::string text = bytes.substr(at, newline == std::string::npos ? std::string::npos : newline - at);
    std::string end = newline == std::string::npos ? "" : "\n";
    if (!end.empty() && !text.empty() && text.back() == '\r') {
      text.pop_back();
      end = "\r\n";
    }
    lines.push_back({text, end});
    at = newline == std::string::npos ? bytes.size() : newline + 1;
  }
  return lines;
}

// Where each line stands: the section it is in (lower case), and its key when it has one.
struct Placed {
  Line line;
  bool header = false;
  std::string section, key;
};

// A line belongs to the last header above it, and a header to the section it opens; lines before
// the first header have an empty section. " [ Setting ] " counts as "setting". A line that starts
// with ";" gets no key even if it holds a "=".
std::vector<Placed> Place(const std::string& bytes) {
  std::vector<Placed> placed;
  std::string section;
  for (const Line& line : LinesOf(bytes)) {
    Placed p{line};
    const std::string trimmed = Trimmed(line.text);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      section = Lower(Trimmed(trimmed.substr(1, trimmed.size() - 2)));
      p.header = true;
    } else if (const auto equals = line.text.find('='); equals != std::string::npos && !trimmed.starts_with(";")) {
      p.key = Lower(Trimmed(line.text.substr(0, equals)));
    }
    p.section = section;
    placed.push_back(p);
  }
  return placed;
}

// Quotes come off before the marks, one pair of each at most, so marks inside quotes are removed
// too, while quotes inside marks stay part of the value.
std::string Unwrapped(std::string value) {
  value = Trimmed(value);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (value.size() >= 2 && value.front() == '\xA2' && value.back() == '\xA3') value = value.substr(1, value.size() - 2);
  return value;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      text += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
    }
  }
  return text;
}

// Adapted base64 (standard base64 with "." for "+", no padding); nullopt for anything else.
std::optional<std::string> FromAdaptedBase64(const std::string& text) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789./";
  std::string bytes;
  unsigned bits = 0, count = 0;
  for (char c : text) {
    // strchr also finds the terminating zero of kDigits, so a zero byte must be turned away first
    // or it would count as digit 64.
    const char* digit = c ? std::strchr(kDigits, c) : nullptr;
    if (!digit) return std::nullopt;
    // At most 12 low bits matter here (up to 4 left over and 6 or 8 to come), so older bits may
    // shift out at the top. Bits left at the end are dropped: 43 characters give 258 bits, which
    // is 32 bytes and 2 spare bits.
    bits = (bits << 6) | static_cast<unsigned>(digit - kDigits);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return bytes;
}

}  // namespace

// The order decides which message is expected when several things are wrong: passwords first, then
// differing master codes, then an empty one. Two equal empty passwords are no refusal. The master
// code boxes count only for kNew.
OkOutcome OutcomeOf(const DialogChoices& choices) {
  if (!choices.password || !choices.passwordAgain) return OkOutcome::kNotKnown;
  if (*choices.password != *choices.passwordAgain) return OkOutcome::kPasswordMismatch;
  if (choices.masterCodeChoice == DialogChoices::MasterCode::kNew) {
    if (!choices.masterCode || !choices.masterCodeAgain) return OkOutcome::kNotKnown;
    if (*choices.masterCode != *choices.masterCodeAgain) return OkOutcome::kMasterCodeMismatch;
    if (choices.masterCode->empty()) return OkOutcome::kMasterCodeEmpty;
  }
  return OkOutcome::kWrite;
}

// A value left out here must keep its old line in the file: the password when its box is empty,
// the master code for kKeep.
SettingsWrite WriteOf(const DialogChoices& choices) {
  SettingsWrite values;
  // A write took both boxes the same: either one, if known, is the secret.
  const auto either = [](const std::optional<std::wstring>& a, const std::optional<std::wstring>& b) { return a ? a : b; };
  if (const auto password = either(choices.password, choices.passwordAgain); !password) {
    // The unknown password may have been empty, in which case nothing is written for it, hence
    // optional.
    values.push_back({"Password", "", true, false, true});
  } else if (!password->empty()) {
    values.push_back({"Password", Cp932(*password), true});
  }
  if (choices.masterCodeChoice == DialogChoices::MasterCode::kNew) {
    const auto masterCode = either(choices.masterCode, choices.masterCodeAgain);
    // Not optional even when the text is unknown: an empty master code is refused, so an OK that
    // wrote must have left a verifier.
    values.push_back({"MasterCode", masterCode ? Cp932(*masterCode) : "", true, masterCode.has_value()});
  } else if (choices.masterCodeChoice == DialogChoices::MasterCode::kNone) {
    // Written as an empty value because a missing key would read as the built-in code.
    values.push_back({"MasterCode", ""});
  }
  values.push_back({"Displays", choices.allDisplays ? "All" : "Primary"});
  return values;
}

std::string Cp932(const std::wstring& text) {
  // WideCharToMultiByte fails on a length of 0, so empty text must not reach it. The lengths are
  // explicit, so no terminator is counted in size.
  if (text.empty()) return "";
  const int size = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// The first matching line wins when a key is repeated, and the value starts after the first "=",
// so it may contain others. A key with nothing after it gives "", which callers tell apart from
// nullopt.
std::optional<std::string> SettingOf(const std::optional<std::string>& ini, const std::string& key) {
  if (!ini) return std::nullopt;
  const std::string wanted = Lower(key);
  for (const Placed& p : Place(*ini)) {
    if (p.section == "setting" && p.key == wanted) return Unwrapped(p.line.text.substr(p.line.text.find('=') + 1));
  }
  return std::nullopt;
}

Entries RightEntries(const std::optional<std::string>& ini, const std::map<std::string, std::string>& verifiers) {
  Entries entries;
  // Plain text is itself the entry. A verifier in the map adds its secret; a whole one not in the
  // map clears all, because some unknown text opens the dialog. A malformed verifier opens
  // nothing, so all stays as it is.
  const auto add = [&](const std::optional<std::string>& value, const char* absent) {
    const std::string stored = value.value_or(absent);
    if (!stored.starts_with(kVerifierPrefix)) {
      if (!stored.empty()) entries.right.push_back(stored);  // an empty entry opens nothing
    } else if (const auto known = verifiers.find(stored); known != verifiers.end()) {
      entries.right.push_back(known->second);
    } else if (IsWholeVerifier(stored)) {
      entries.all = false;
    }
  };
  // No password set reads as the built-in master code.
  add(SettingOf(ini, "Password"), kDefaultMasterCode);
  const std::optional<std::string> masterCode = SettingOf(ini, "MasterCode");
  if (!masterCode || !masterCode->empty()) add(masterCode, kDefaultMasterCode);
  return entries;
}

// A missing key means Primary, but a key with an empty value does not, and so covers all.
bool CoversAll(const std::optional<std::string>& ini) {
  const std::string displays = Lower(SettingOf(ini, "Displays").value_or("primary"));
  return displays != "primary";
}

// Also true when the built-in code stands in the file as plain text. An empty Password value is
// present, so it gives false.
bool NeedsSetup(const std::optional<std::string>& ini) {
  return SettingOf(ini, "Password").value_or(kDefaultMasterCode) == kDefaultMasterCode;
}

// Takes the lines of the written keys out of both files, requires the rest to be identical, then
// checks each written value by itself. Verifiers confirmed before a later value fails are in the
// map even though a mismatch is returned.
std::string WriteMismatch(const std::string& written, const std::optional<std::string>& old, const SettingsWrite& values,
                          std::map<std::string, std::string>& verifiers) {
  const auto isWritten = [&](const Placed& p) {
    return p.section == "setting" && !p.header &&
           std::any_of(values.begin(), values.end(), [&](const WrittenValue& v) { return Lower(v.key) == p.key; });
  };
  std::vector<Placed> before = Place(old.value_or(""));
  const bool hadSection =
      std::any_of(before.begin(), before.end(), [](const Placed& p) { return p.header && p.section == "setting"; });

  std::vector<Placed> after = Place(written);
  std::map<std::string, std::vector<Line>> found;
  bool sectionAdded = false;
  // Must run before the old lines are filtered, since that step asks found which keys the new file
  // has.
  std::erase_if(after, [&](const Placed& p) {
    if (isWritten(p)) {
      found[p.key].push_back(p.line);
      return true;
    }
    // A write into a file without [Setting] has to add the header, so one is forgiven; a second
    // would show up as a difference.
    if (!hadSection && !sectionAdded && p.header && p.section == "setting") return sectionAdded = true;
    return false;
  });
  // A value that may not have been written leaves its old line when it is not there.
  std::erase_if(before, [&](const Placed& p) {
    if (!isWritten(p)) return false;
    const auto value = std::find_if(values.begin(), values.end(), [&](const WrittenValue& v) { return Lower(v.key) == p.key; });
    return !value->optional || !found[p.key].empty();
  });

  std::string kept;
  for (const Placed& p : before) kept += p.line.text + p.line.end;
  std::string keptNow;
  for (const Placed& p : after) keptNow += p.line.text + p.line.end;
  if (kept != keptNow) return "the lines not written changed: \"" + Printable(keptNow) + "\", not \"" + Printable(kept) + "\"";

  for (const WrittenValue& value : values) {
    const std::vector<Line>& lines = found[Lower(value.key)];
    if (lines.empty() && value.optional) continue;
    // Catches both a missing key and a new line added beside the old one.
    if (lines.size() != 1) return std::to_string(lines.size()) + " lines of " + value.key + " in [Setting]";
    const Line& line = lines.front();
    const std::string start = value.key + "=\xA2";
    if (!line.text.starts_with(start) || !line.text.ends_with("\xA3") || line.end != "\r\n") {
      return "the line " + Printable(line.text) + " is not " + value.key + "'s value between the marks";
    }
    const std::string stored = line.text.substr(start.size(), line.text.size() - start.size() - 1);
    if (!value.verifier) {
      if (stored != value.text) return value.key + " is \"" + Printable(stored) + "\", not \"" + Printable(value.text) + "\"";
    } else if (!value.secretKnown) {
      if (!stored.starts_with(kVerifierPrefix)) return value.key + " is \"" + Printable(stored) + "\", not a verifier";
    } else if (!IsVerifierOf(stored, value.text)) {
      return value.key + " is \"" + Printable(stored) + "\", not a verifier of \"" + Printable(value.text) + "\"";
    } else {
      verifiers[stored] = value.text;
    }
  }
  return "";
}

namespace {

struct Verifier {
  unsigned long rounds = 0;
  std::string salt, checksum;
};

std::optional<Verifier> ParsedVerifier(const std::string& text) {
  if (!text.starts_with(kVerifierPrefix)) return std::nullopt;
  const std::string fields = text.substr(sizeof kVerifierPrefix - 1);
  // If no "$" is found, first + 1 wraps to 0 and the second search fails as well; the test below
  // then stops at first. Exactly two "$" are accepted.
  const auto first = fields.find('$'), second = fields.find('$', first + 1);
  if (first == std::string::npos || second == std::string::npos || fields.find('$', second + 1) != std::string::npos) {
    return std::nullopt;
  }
  const std::string rounds = fields.substr(0, first);
  // The limit of 8 digits comes before stoul, so the number fits an unsigned long. Refusing a
  // leading 0 also refuses zero rounds.
  if (rounds.empty() || rounds.size() > 8 || rounds.front() == '0' ||
      rounds.find_first_not_of("0123456789") != std::string::npos || std::stoul(rounds) > 10000000) {
    return std::nullopt;
  }
  const auto salt = FromAdaptedBase64(fields.substr(first + 1, second - first - 1));
  const auto checksum = FromAdaptedBase64(fields.substr(second + 1));
  // 32 bytes means exactly 43 characters: 42 would decode to 31 bytes and 44 to 33.
  if (!salt || salt->empty() || salt->size() > 1024 || !checksum || checksum->size() != 32) return std::nullopt;
  return Verifier{std::stoul(rounds), *salt, *checksum};
}

}  // namespace

bool IsWholeVerifier(const std::string& text) { return ParsedVerifier(text).has_value(); }

// Malformed text is an ordinary false, while a failure of the crypto library throws, so the two
// cannot be confused. The time taken grows with the rounds in the text.
bool IsVerifierOf(const std::string& text, const std::string& secret) {
  const std::optional<Verifier> verifier = ParsedVerifier(text);
  if (!verifier) return false;
  toolkit::AlgorithmHandle algorithm;
  // BCryptDeriveKeyPBKDF2 needs a provider opened with the HMAC flag.
  if (BCryptOpenAlgorithmProvider(algorithm.Receive(), BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG) != 0) {
    throw std::runtime_error("no HMAC-SHA256 to check verifiers with");
  }
  std::string derived(32, '\0'), password = secret, salt = verifier->salt;
  if (BCryptDeriveKeyPBKDF2(algorithm.Get(), reinterpret_cast<PUCHAR>(password.data()), static_cast<ULONG>(password.size()),
                            reinterpret_cast<PUCHAR>(salt.data()), static_cast<ULONG>(salt.size()), verifier->rounds,
                            reinterpret_cast<PUCHAR>(derived.data()), 32, 0) != 0) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return derived == verifier->checksum;
}

}  // namespace monkey
