// Minimal PNG encoder (stored deflate blocks) for test screenshots; no window code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

// The CRC-32 of PNG chunks (over the chunk's type and data), continuing from `crc`.
std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0);

// Rows top-down, three bytes a pixel in B, G, R order, no row padding.
std::string EncodePng(int width, int height, const std::vector<unsigned char>& bgr);

// The same with four bytes a pixel, B, G, R and alpha: an 8-bit PNG with alpha, as icons hold.
std::string EncodePngWithAlpha(int width, int height, const std::vector<unsigned char>& bgra);

}  // namespace harness
