#pragma once

#include "engine/content/Asset.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

// Base of images that materials and sprites sample.
class Texture : public Asset {
 public:
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  // Sampling is always nearest-texel; the mode is kept for content that names it.
  FilterMode filterMode = FilterMode::Point;

  virtual int width() const = 0;
  virtual int height() const = 0;
};

}  // namespace engine
