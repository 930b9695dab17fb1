// Minimal PNG encoder (stored deflate blocks) for test screenshots; no window code.
#pragma once

#include <string>
#include <vector>

namespace harness {

// Rows top-down, three bytes a pixel in B, G, R order, no row padding.
std::string EncodePng(int width, int height, const std::vector<unsigned char>& bgr);

}  // namespace harness
