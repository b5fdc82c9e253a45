// The main icon in mildan.exe: its group, and its pixels against their text source.
#include <windows.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuiltExecutable.h"
#include "support/TestFiles.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

using resources_test::kIconGroupType;
using resources_test::kIconType;
using resources_test::LoadMildanAsData;
using resources_test::ResourceBytes;

namespace {

// MainIcon.txt read here on its own terms, not through the generator that wrote the .ico.
struct IconSource {
  // In file order: a colour's position here is the index that the icon's pixels use for it.
  std::vector<std::pair<char, COLORREF>> palette;
  std::vector<std::vector<std::string>> images;  // rows, top first
};

// A small state machine: block is empty between sections and otherwise names the open one, until
// "end" closes it. Lines between sections that open neither kind are ignored, and each "image "
// line starts a new list of rows.
IconSource ReadIconSource() {
  IconSource source;
  std::istringstream text(testing_support::ReadBytes(MAIN_ICON_SOURCE));
  std::string line, block;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (block.empty()) {
      if (line == "palette") block = line;
      if (line.rfind("image ", 0) == 0) {
        block = "image";
        source.images.emplace_back();
      }
    } else if (line == "end") {
      block.clear();
    } else if (block == "palette") {
      // The character is at position 0 and six hex digits start at position 2. For "a FF8000", rgb
      // is 0xFF8000 and RGB gets 0xFF, 0x80 and 0x00; COLORREF keeps red in its lowest byte, so
      // the number cannot be stored as it is.
      const unsigned long rgb = std::stoul(line.substr(2, 6), nullptr, 16);
      source.palette.emplace_back(line[0], RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    } else {
      source.images.back().push_back(line);
    }
  }
  return source;
}

#pragma pack(push, 1)
// Copied straight from the resource's bytes, so the layout must match them exactly: 6 bytes here.
struct GroupHeader {
  WORD reserved, type, count;
};
struct GroupEntry {
  BYTE width, height, colourCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInRes;
  WORD id;
};
#pragma pack(pop)

class MainIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_);
    group_ = ResourceBytes(module_.Get(), L"MAINICON", kIconGroupType);
    ASSERT_GE(group_.size(), sizeof(GroupHeader)) << "no icon group MAINICON";
    std::memcpy(&header_, group_.data(), sizeof header_);
    // The exact size, 6 + 2 * 14 = 34 bytes for two entries, also keeps the copy of the entries
    // below within group_.
    ASSERT_EQ(group_.size(), sizeof header_ + header_.count * sizeof(GroupEntry));
    entries_.resize(header_.count);
    std::memcpy(entries_.data(), group_.data() + sizeof header_, header_.count * sizeof(GroupEntry));
  }

  // Loaded by the initialiser, before SetUp checks it, and kept for the test bodies, which read
  // the images from it.
  testing_support::ModuleHandle module_ = LoadMildanAsData();
  std::string group_;
  GroupHeader header_{};
  std::vector<GroupEntry> entries_;
};

TEST_F(MainIcon, GroupHoldsA32AndA16PixelImageOf16Colours) {
  EXPECT_EQ(header_.reserved, 0);
  EXPECT_EQ(header_.type, 1) << "an icon, not a cursor";
  ASSERT_EQ(entries_.size(), 2u);
  const int sizes[] = {32, 16};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(sizes[i]);
    const GroupEntry& entry = entries_[i];
    EXPECT_EQ(entry.width, sizes[i]);
    EXPECT_EQ(entry.height, sizes[i]);
    EXPECT_EQ(entry.colourCount, 16);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bitCount, 4);
    // The platform's own choice from the group, as LoadIcon makes it, is this image.
    EXPECT_EQ(LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(group_.data()), TRUE, sizes[i],
                                          sizes[i], LR_DEFAULTCOLOR),
              entry.id);

    // The group holds only the directory; each image is a separate resource, named by the entry's
    // id.
    const std::string image = ResourceBytes(module_.Get(), MAKEINTRESOURCEW(entry.id),
                                            kIconType);
    ASSERT_EQ(image.size(), entry.bytesInRes);
    // With both sizes 0 and no LR_DEFAULTSIZE, the image keeps its own size, so the width measured
    // below is the resource's and not a scaled one.
    testing_support::IconHandle icon(CreateIconFromResourceEx(
        reinterpret_cast<PBYTE>(const_cast<char*>(image.data())), static_cast<DWORD>(image.size()),
        TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_TRUE(icon) << "the platform does not take the image: " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.Get(), &info));
    // GetIconInfo makes new bitmaps that the caller must delete, apart from the icon itself; hence
    // the two owners.
    toolkit::GdiObject colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap{};
    ASSERT_TRUE(GetObjectW(mask.Get(), sizeof bitmap, &bitmap));
    EXPECT_EQ(bitmap.bmWidth, sizes[i]);
  }
}

TEST_F(MainIcon, ImagesAreExactlyTheTextSource) {
  const IconSource source = ReadIconSource();
  // Must stop the test on failure: the loops below index the palette with 0 to 15.
  ASSERT_EQ(source.palette.size(), 16u);
  ASSERT_EQ(source.images.size(), entries_.size());

  for (size_t i = 0; i < entries_.size(); ++i) {
    // Pairs by position, so the text must list its images in the group's order. The number of rows
    // gives the expected size.
    const std::vector<std::string>& rows = source.images[i];
    const int size = int(rows.size());
    SCOPED_TRACE(size);
    const std::string image = ResourceBytes(module_.Get(), MAKEINTRESOURCEW(entries_[i].id),
                                            kIconType);
    // 4-bit colours and 1-bit mask, bottom-up, rows padded to 4 bytes.
    const size_t colourStride = (size * 4 + 31) / 32 * 4, maskStride = (size + 31) / 32 * 4;
    const size_t bitsOffset = sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD);
    // For size 32: the bits start at 40 + 64 = 104, the mask at 104 + 32 * 16 = 616, and the image
    // ends at 616 + 32 * 4 = 744.
    const size_t maskOffset = bitsOffset + size * colourStride;
    ASSERT_EQ(image.size(), maskOffset + size * maskStride);

    BITMAPINFOHEADER header;
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biSize, sizeof header);
    EXPECT_EQ(header.biWidth, size);
    EXPECT_EQ(header.biHeight, 2 * size) << "colour bitmap and mask";
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 4);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    // Counts colours and mask together: 744 - 104 = 640 for size 32.
    EXPECT_EQ(header.biSizeImage, image.size() - bitsOffset);
    EXPECT_EQ(header.biClrUsed, 0u);
    EXPECT_EQ(header.biClrImportant, 0u);

    for (size_t entry = 0; entry < 16; ++entry) {
      RGBQUAD quad;
      std::memcpy(&quad, image.data() + sizeof header + entry * sizeof quad, sizeof quad);
      // RGBQUAD stores blue first and COLORREF red first, so the channels are compared by name
      // through RGB, not as raw bytes.
      EXPECT_EQ(RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue), source.palette[entry].second)
          << "palette entry " << entry;
      EXPECT_EQ(quad.rgbReserved, 0);
    }

    // Each row of the image back in the text's characters; bits that are not pixels are 0.
    for (int y = 0; y < size; ++y) {
      // The text's top row is the last one stored: for size 32, y = 0 reads from 104 + 31 * 16 =
      // 600.
      const unsigned char* colours =
          reinterpret_cast<const unsigned char*>(image.data()) + bitsOffset + (size - 1 - y) * colourStride;
      const unsigned char* mask =
          reinterpret_cast<const unsigned char*>(image.data()) + maskOffset + (size - 1 - y) * maskStride;
      std::string row;
      for (int x = 0; x < size; ++x) {
        // Two pixels share a byte, the left one in the high half: x = 5 is the low half of byte 2.
        const int index = (colours[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
        // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1.
        const bool transparent = mask[x / 8] & (0x80 >> (x % 8));
        // A set mask bit keeps the screen and combines the colour with it by XOR, so a transparent
        // pixel must have index 0 to leave the background unchanged. Any other index shows as '?'
        // in the row.
        row += !transparent ? source.palette[index].first : index == 0 ? '.' : '?';
      }
      EXPECT_EQ(row, rows[y]) << "row " << y;
      for (size_t b = size / 2; b < colourStride; ++b) EXPECT_EQ(colours[b], 0) << "row " << y;
      // For size 16 the pixels fill 2 of the 4 mask bytes, so bytes 2 and 3 are checked. At size
      // 32 nothing is left over, and the colour rows have no padding at either size.
      for (size_t b = size / 8; b < maskStride; ++b) EXPECT_EQ(mask[b], 0) << "row " << y;
    }
  }
}

}  // namespace
