#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/math/Color.h"

namespace engine {

// A corner in screen space: pixels from the bottom-left, z the camera-space depth; colour and texture
// coordinate are read only by draws that use them. (u, v) samples the main texture; (s, t) is the mesh's own
// coordinate, which the second texture and the glow masks map with their own offset and scale; fog is the
// fog amount (clamped to 0..1 per pixel).
struct RasterVertex {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  float u = 0.0f, v = 0.0f;
  float s = 0.0f, t = 0.0f;
  float fog = 0.0f;
};

// Texels a draw samples (four bytes r, g, b, a each), nearest texel, rows from the bottom up.
struct RasterTexture {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool repeat = true;  // else clamped to the edge
  bool valid() const { return pixels != nullptr && width > 0 && height > 0; }
};

// A texture sampled at the vertices' (s, t), mapped by its own scale and offset.
struct RasterMappedTexture {
  RasterTexture texture;
  float scaleU = 1.0f, scaleV = 1.0f, offsetU = 0.0f, offsetV = 0.0f;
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
  // A second main texture faded in by lerpValue (used with the main texture, when valid and 0 < lerpValue < 1).
  RasterMappedTexture lerpTexture;
  float lerpValue = 0.0f;
  // Emission added after the colour: glow times the glow mask (two masks faded by glowMaskLerp), when on.
  bool glowOn = false;
  Color glow = Color(0.0f, 0.0f, 0.0f, 0.0f);
  RasterMappedTexture glowMask;
  RasterMappedTexture glowMaskLerp;
  float glowMaskLerpValue = 0.0f;
  // Colour mixed over the result by the vertices' fog amount, when on.
  bool fogOn = false;
  Color fogColor = Color::white;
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
  template <int FLAGS>
  void Fill(const Setup& setup, const RasterState& state);
  using FillFunction = void (Rasterizer::*)(const Setup&, const RasterState&);
  template <int... FLAGS>
  static constexpr auto FillTable(std::integer_sequence<int, FLAGS...>) {
    return std::array<FillFunction, sizeof...(FLAGS)>{&Rasterizer::Fill<FLAGS>...};
  }

  std::uint32_t* _color = nullptr;
  float* _depth = nullptr;
  int _width = 0;
  int _height = 0;
  std::uint64_t _fragments = 0;
  std::uint64_t _covered = 0;
};

}  // namespace engine
