#pragma once

#include <vector>

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/OwedDepthClear.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Texture.h"

namespace engine {

// A colour and depth target the renderer draws into. Colour rows run from the bottom up; depth holds the
// camera-space distance of the nearest surface drawn (the far plane where nothing was).
class RenderTexture final : public Texture {
 public:
  RenderTexture() : RenderTexture(1, 1) {}
  // depthBits 0 makes a target without depth (draws then never test depth).
  RenderTexture(int width, int height, int depthBits = 24);

  int width() const override { return _width; }
  int height() const override { return _height; }
  int depth() const { return _depthBits; }
  // Keeps the buffers when the size is unchanged, so a target reused every frame does not reallocate.
  void Resize(int width, int height);

  // Pixel words (see PixelFormat.h), rows from the bottom up.
  std::uint32_t* colorBuffer() { return _color.data(); }
  const std::uint32_t* colorBuffer() const { return _color.data(); }
  // None without depth. Depth clears may be owed (a frame writes depth only where it draws): these write
  // them out first, so every reader sees exact depth.
  float* depthBuffer() { return SettledDepth(); }
  const float* depthBuffer() const { return SettledDepth(); }
  // For the renderer alone: the depth with its clears still owed, and the record of them.
  float* depthToDraw() { return _depth.empty() ? nullptr : _depth.data(); }
  OwedDepthClear* owedDepthClear() { return _depth.empty() ? nullptr : &_owedDepth; }
  // Coordinates are clamped to the image.
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, const Color32& color);
  void Fill(const Color32& color);

  // What ReadPixels reads when not told otherwise.
  static RenderTexture* active;

 private:
  float* SettledDepth() const {
    if (_depth.empty()) return nullptr;
    _owedDepth.Settle(_depth.data());
    return _depth.data();
  }

  int _width = 1;
  int _height = 1;
  int _depthBits = 24;
  std::vector<std::uint32_t> _color;
  // Writing out an owed clear changes no value a reader can see, so const readers may do it.
  mutable std::vector<float> _depth;
  mutable OwedDepthClear _owedDepth;
};

}  // namespace engine
