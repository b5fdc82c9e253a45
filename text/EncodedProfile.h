// The settings file's bytes as the profile functions take them: code page 932 text, or UTF-8,
// UTF-16LE or UTF-16BE after a byte-order mark; and, as editors take them, UTF-8 without a mark when
// the whole file is UTF-8 text (Utf8Text.h), as Notepad saves it. A NUL byte outside UTF-16 is no
// text at all: what a crash can leave of a file being written. An edit found on the code page 932 text is
// carried over to the body in its own encoding, so that the rest of the body keeps its bytes. The
// conversions between encodings are the system's: passed in.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "ProfileText.h"

namespace text {

enum class ProfileEncoding { kCp932, kUtf8, kUtf16, kUtf16Be, kNotText };

bool IsUtf16(ProfileEncoding encoding);

struct EncodedProfile {
  ProfileEncoding encoding = ProfileEncoding::kCp932;
  std::string_view mark;  // the byte-order mark read, if any, written back as it was
  std::string body;       // after the mark, in its own encoding
};

EncodedProfile DecodedProfile(std::string bytes);

// The body's place of a position in its code page 932 text cp932: edits begin at a line's start
// and end at its text's end, and line ends are the same in both, so counting them finds it.
std::size_t BodyPosition(const EncodedProfile& profile, std::string_view cp932, std::size_t position, bool atLineStart);

// The code page 932 text in the body's encoding.
using BodyEncoding = std::function<std::string(std::string_view cp932)>;

// The body with edit, found on its code page 932 text cp932, applied: only the edited line's bytes
// change.
std::string EditedBody(const EncodedProfile& profile, std::string_view cp932, const ProfileEdit& edit,
                       const BodyEncoding& encode);

}  // namespace text
