// Minimal PNG encoder (stored deflate blocks) for test screenshots; no window code.
#include "PngWriter.h"

#include <cstdint>

namespace harness {

uint32_t Crc32(const unsigned char* data, size_t size, uint32_t crc) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // Eight shifts, one for each bit of n, with the CRC-32 polynomial in its bit-reversed form,
      // which matches taking the lowest bit first.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  // Inverting on entry undoes the inversion on return, so an earlier result passed as crc
  // continues the sum over the next piece; 0 starts afresh from all ones.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

namespace {

void PutBigEndian(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

void PutChunk(std::string& out, const char* type, const std::string& body) {
  // The length counts the body alone, while the CRC also covers the four type letters. An empty
  // body, as for IEND, gives length 0 and a CRC of just the type.
  PutBigEndian(out, static_cast<uint32_t>(body.size()));
  std::string typed(type, 4);
  typed += body;
  out += typed;
  PutBigEndian(out, Crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
}

// `channels` bytes a pixel: 3 (B, G, R) or 4 (B, G, R, alpha).
std::string Encode(int width, int height, const std::vector<unsigned char>& pixels, int channels) {
  // Raw scan lines: filter byte 0, then R G B (A).
  std::string raw;
  // Each row has one extra byte for its filter: 2x1 pixels of three channels take 1 * (2 * 3 + 1)
  // = 7 bytes.
  raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * channels + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      // The caller must supply width * height * channels bytes; the size is not checked here.
      const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * channels];
      raw.push_back(static_cast<char>(p[2]));
      raw.push_back(static_cast<char>(p[1]));
      raw.push_back(static_cast<char>(p[0]));
      if (channels == 4) raw.push_back(static_cast<char>(p[3]));
    }
  }

  // zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32 of the data.
  std::string zlib("\x78\x01", 2);
  size_t offset = 0;
  do {
    size_t length = raw.size() - offset;
    if (length > 65535) length = 65535;
    // Only the final block carries the flag: 70000 bytes become a block of 65535 with 0 and one of
    // 4465 with 1. As the loop tests at its end, even empty data gets a final block.
    bool last = offset + length == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<char>(length & 0xFF));
    zlib.push_back(static_cast<char>(length >> 8));
    // The length is repeated inverted, low byte first: 7 is written as 07 00 f8 ff.
    zlib.push_back(static_cast<char>(~length & 0xFF));
    zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
    zlib.append(raw, offset, length);
    offset += length;
  } while (offset < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    // Reducing at every byte keeps both sums below 65521, so they cannot overflow and each fits
    // its 16-bit half.
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(zlib, (b << 16) | a);

  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  // 8 bits, truecolour (with alpha: colour type 6), no interlace.
  header += std::string(channels == 4 ? "\x08\x06\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", std::string());
  return png;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<unsigned char>& bgr) {
  return Encode(width, height, bgr, 3);
}

std::string EncodePngWithAlpha(int width, int height, const std::vector<unsigned char>& bgra) {
  return Encode(width, height, bgra, 4);
}

}  // namespace harness
