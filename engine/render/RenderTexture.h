#pragma once

#include <vector>

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/ClearRecord.h"
#include "engine/render/LargePageAllocator.h"
#include "engine/render/OwedDepthClear.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Rasterizer.h"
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

  // Pixel words (see PixelFormat.h), rows from the bottom up. Writes through the writable one are not
  // followed: the next clear writes every pixel again, so write through it before the target is next drawn.
  std::uint32_t* colorBuffer() {
    _colorClear.Forget();
    return _color.data();
  }
  const std::uint32_t* colorBuffer() const { return _color.data(); }
  // None without depth. Depth clears may be owed (a frame writes depth only where it draws): these write
  // them out first, so every reader sees exact depth. Writes through the writable one are not followed.
  float* depthBuffer() {
    _depthClear.Forget();
    return SettledDepth();
  }
  const float* depthBuffer() const { return SettledDepth(); }
  // For the renderer alone: the depth with its clears still owed, and the record of them. Writes through it
  // are not followed by the depth's clear record.
  float* depthToDraw() {
    _depthClear.Forget();
    return _depth.empty() ? nullptr : _depth.data();
  }
  OwedDepthClear* owedDepthClear() { return _depth.empty() ? nullptr : &_owedDepth; }
  // For writers that mark everything they write in the clear records (the renderer, the interface painter):
  // the buffers, and what each still holds of its last clear. Depth then is never owed while its record
  // knows what it holds.
  std::uint32_t* markedColor() { return _color.data(); }
  float* markedDepth() { return _depth.empty() ? nullptr : _depth.data(); }
  ColorClearRecord* colorClearRecord() { return &_colorClear; }
  DepthClearRecord* depthClearRecord() { return _depth.empty() ? nullptr : &_depthClear; }
  // For the renderer alone: what its last whole batch here drew, so unchanged bands need not be drawn again.
  Rasterizer::LastBatch* lastBatch() { return &_lastBatch; }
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
  std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> _color;
  ColorClearRecord _colorClear;
  // Writing out an owed clear changes no value a reader can see, so const readers may do it.
  mutable std::vector<float, LargePageAllocator<float>> _depth;
  mutable OwedDepthClear _owedDepth;
  DepthClearRecord _depthClear;
  Rasterizer::LastBatch _lastBatch;
};

}  // namespace engine
