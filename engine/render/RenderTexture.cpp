/*
 * Sizes, reads and writes the colour and depth buffers of a draw target. Writes here go together
 * with the clear records: a resize or a fill records one value for the whole image, while a single
 * pixel is only marked as changed. Pixels sit row by row, so x, y is found at y * width + x.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture* RenderTexture::active = nullptr;

RenderTexture::RenderTexture(int width, int height, int depthBits) : _depthBits(std::max(0, depthBits)) {
  // No clamped width is 0, so the Resize below cannot take its early return.
  _width = 0;
  Resize(width, height);
}

void RenderTexture::Resize(int width, int height) {
  width = std::clamp(width, 1, 16384);
  height = std::clamp(height, 1, 16384);
  // An unchanged size keeps the old pixels and depth too; only a real change clears them.
  if (width == _width && height == _height && !_color.empty()) return;
  _width = width;
  _height = height;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  _color.assign(count, PackPixel(Color32(0, 0, 0, 0)));
  _colorClear.Resize(width, height);
  _colorClear.Cleared(PackPixel(Color32(0, 0, 0, 0)));
  // Without depth bits _depth stays empty, which the header's accessors test to return null.
  if (_depthBits > 0) _depth.assign(count, 1.0e30f);
  _owedDepth.Resize(width, height);
  _depthClear.Resize(width, height);
  _depthClear.Cleared(1.0e30f);
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return UnpackPixel(_color[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)]);
}

void RenderTexture::SetPixel32(int x, int y, const Color32& color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _color[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = PackPixel(color);
  _colorClear.Mark(x, x, y, y);
}

void RenderTexture::Fill(const Color32& color) {
  std::fill(_color.begin(), _color.end(), PackPixel(color));
  _colorClear.Cleared(PackPixel(color));
}

}  // namespace engine
