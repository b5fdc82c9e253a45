#include "text/EncodedProfile.h"

#include "text/Utf8Text.h"

namespace text {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

}  // namespace

bool IsUtf16(ProfileEncoding encoding) {
  return encoding == ProfileEncoding::kUtf16 || encoding == ProfileEncoding::kUtf16Be;
}

EncodedProfile DecodedProfile(std::string bytes) {
  EncodedProfile profile;
  if (bytes.starts_with(kUtf8Mark)) {
    profile.encoding = ProfileEncoding::kUtf8;
    profile.mark = kUtf8Mark;
  } else if (bytes.starts_with(kUtf16Mark)) {
    profile.encoding = ProfileEncoding::kUtf16;
    profile.mark = kUtf16Mark;
  } else if (bytes.starts_with(kUtf16BeMark)) {
    profile.encoding = ProfileEncoding::kUtf16Be;
    profile.mark = kUtf16BeMark;
  }
  if (!IsUtf16(profile.encoding) && bytes.find('\0') != std::string::npos) {
    // Neither code page 932 nor UTF-8 text holds a NUL.
    profile.encoding = ProfileEncoding::kNotText;
    profile.mark = {};
  } else if (profile.encoding == ProfileEncoding::kCp932 && IsUtf8Text(bytes)) {
    // Code page 932 that mildan writes never passes: its mark 0xA2 follows "=".
    profile.encoding = ProfileEncoding::kUtf8;
  }
  profile.body = bytes.substr(profile.mark.size());
  return profile;
}

std::size_t BodyPosition(const EncodedProfile& profile, std::string_view cp932, std::size_t position, bool atLineStart) {
  const std::string& body = profile.body;
  if (position >= cp932.size()) return body.size();
  std::size_t lineEnds = 0;
  for (std::size_t i = 0; i < position; i++) lineEnds += cp932[i] == '\r' || cp932[i] == '\n';
  const std::size_t unit = IsUtf16(profile.encoding) ? 2 : 1;
  // Where a UTF-16 unit's low byte lies.
  const std::size_t low = profile.encoding == ProfileEncoding::kUtf16Be ? 1 : 0;
  std::size_t seen = 0;
  for (std::size_t i = 0; i + unit <= body.size(); i += unit) {
    const char c = body[i + low];
    const bool lineEnd = (c == '\r' || c == '\n') && (unit == 1 || body[i + 1 - low] == '\0');
    if (lineEnd && !atLineStart && seen == lineEnds) return i;
    if (lineEnd && ++seen == lineEnds && atLineStart) return i + unit;
  }
  return atLineStart && lineEnds == 0 ? 0 : body.size();
}

std::string EditedBody(const EncodedProfile& profile, std::string_view cp932, const ProfileEdit& edit,
                       const BodyEncoding& encode) {
  if (profile.encoding == ProfileEncoding::kCp932) return Applied(profile.body, edit);
  const std::size_t begin = BodyPosition(profile, cp932, edit.begin, true);
  // An insertion replaces nothing. Looked up as a text end, the same position would give the end
  // of the following line's text, and that line would be lost.
  const std::size_t end = edit.end == edit.begin ? begin : BodyPosition(profile, cp932, edit.end, false);
  return profile.body.substr(0, begin) + encode(edit.insert) + profile.body.substr(end);
}

}  // namespace text
