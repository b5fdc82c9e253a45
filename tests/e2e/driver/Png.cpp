/*
 * Builds a PNG in memory from an array of pixels. EncodePng lays the rows out as filter byte plus
 * RGB triples, StoredZlib wraps them in a zlib stream, and PutChunk frames each part with its
 * length and CRC. Adler-32 covers the raw rows, CRC-32 the finished chunk. Numbers are big-endian
 * except the stored blocks' lengths, which deflate wants low byte first.
 */
#include "Png.h"

#include <algorithm>
#include <array>

namespace e2e {
namespace {

std::uint32_t Crc32(const std::string& bytes, size_t from) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::string& bytes) {
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : bytes) {
    // Reducing at each byte keeps both sums below 65521, so b fits the upper 16 bits. The single
    // byte 97 gives a = b = 98, hence 0x00620062.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers type and data but not the length, so it starts here.
  const size_t typeAt = out.size();
  out += type;
  out += data;
  PutBigEndian(out, Crc32(out, typeAt));
}

// A zlib stream of stored deflate blocks.
std::string StoredZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // The body runs at least once, so empty input still gets its final block. 70000 bytes give
  // blocks of 65535 and 4465, the second marked last.
  do {
    const size_t length = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  PutBigEndian(out, Adler32(raw));
  return out;
}

}  // namespace

// pixels must hold at least width * height entries; this is not checked.
std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels) {
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 3));
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // filter: none
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
      raw += static_cast<char>((pixel >> 16) & 0xFF);
      raw += static_cast<char>((pixel >> 8) & 0xFF);
      raw += static_cast<char>(pixel & 0xFF);
    }
  }
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes, which would otherwise end the string.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, truecolour, deflate, no filter set, no interlace

  std::string png = "\x89PNG\r\n\x1A\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace e2e
