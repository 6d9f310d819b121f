#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// A corner in screen space: pixels from the bottom-left, z the camera-space depth; colour and texture
// coordinate are read only by draws that use them.
struct RasterVertex {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  float u = 0.0f, v = 0.0f;
};

// Texels a draw samples (four bytes r, g, b, a each), nearest texel, rows from the bottom up.
struct RasterTexture {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool repeat = true;  // else clamped to the edge
};

// How one triangle is drawn.
struct RasterState {
  Color color = Color::white;    // multiplies vertex colour and texel
  bool varyingColor = false;     // interpolate the vertices' colours
  RasterTexture texture;         // used when it has pixels
  bool blend = false;            // source-alpha blending over the target; otherwise opaque (alpha written as 1)
  bool depthWrite = true;
  float nearZ = 0.0f;            // fragments nearer than this are dropped
  float farZ = 1.0e30f;          // and those at or beyond this
};

// Fills triangles into a colour buffer with an optional depth buffer (nearer wins; ties keep what is there).
// Coverage uses edge functions in 1/256-pixel fixed point over the triangle's box with a consistent fill rule,
// so triangles sharing an edge cover each pixel centre once; each row is walked only across its covered span.
class Rasterizer {
 public:
  // color holds pixel words (PixelFormat.h).
  void SetTarget(std::uint32_t* color, float* depth, int width, int height);
  void Clear(Color32 color, bool clearColor, float depth, bool clearDepth);
  // Any winding; culling is the caller's business.
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state);

  // Since the target was set, for statistics: pixels written, and pixel centres covered (written or hidden).
  std::uint64_t fragments() const { return _fragments; }
  std::uint64_t coveredPixels() const { return _covered; }

 private:
  struct Setup;
  template <bool CLIP, bool VARYING, bool TEXTURED, bool BLEND>
  void Fill(const Setup& setup, const RasterState& state);

  std::uint32_t* _color = nullptr;
  float* _depth = nullptr;
  int _width = 0;
  int _height = 0;
  std::uint64_t _fragments = 0;
  std::uint64_t _covered = 0;
};

}  // namespace engine
