// Paths as code page 932 bytes: the parts make the whole, and no part splits a character.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "text/PathParts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const std::string directory = text::DirectoryPart(path);
  const std::string file = text::FileNamePart(path);

  FUZZ_REQUIRE(directory + file == path);
  FUZZ_REQUIRE(directory.empty() || directory.back() == '\\' || directory.back() == ':');
  // The directory part ends on a character of its own, not on a double-byte character's second byte.
  FUZZ_REQUIRE(fuzz::IsCharacterBoundary(path, directory.size()));
  FUZZ_REQUIRE(directory.empty() || fuzz::IsCharacterBoundary(path, directory.size() - 1));
  FUZZ_REQUIRE(!fuzz::EndsInLoneLeadByte(directory));
  // Only the whole path may end in a lone lead byte, and then the file part does too.
  FUZZ_REQUIRE(fuzz::EndsInLoneLeadByte(file) == (!file.empty() && fuzz::EndsInLoneLeadByte(path)));
  // No separator in the file part stands as a character of its own.
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\\' || file[i] == ':') FUZZ_REQUIRE(!fuzz::IsCharacterBoundary(path, directory.size() + i));
  }
  FUZZ_REQUIRE(text::DirectoryPart(directory) == directory);
  FUZZ_REQUIRE(text::FileNamePart(directory).empty());

  const std::string changed = text::ChangeExtension(path, ".ini");
  FUZZ_REQUIRE(changed.starts_with(directory) && changed.ends_with(".ini"));
  FUZZ_REQUIRE(text::DirectoryPart(changed) == directory);
  FUZZ_REQUIRE(text::ChangeExtension(changed, ".ini") == changed);
  return 0;
}
