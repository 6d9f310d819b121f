#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// RGBA8 images to and from PNG bytes through libpng. Pixels are rows from the bottom up, as textures hold them.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
};

// rgba: width x height pixels of four bytes (r, g, b, a), rows from the bottom up. Empty (with error set) when
// the image is malformed or libpng fails.
std::vector<std::uint8_t> EncodePng(const void* rgba, int width, int height, std::string* error = nullptr);
// False (with error set) for bytes that are not a readable PNG; any PNG colour type is converted to RGBA8.
bool DecodePng(std::span<const std::uint8_t> bytes, PngImage& out, std::string* error = nullptr);

}  // namespace engine
