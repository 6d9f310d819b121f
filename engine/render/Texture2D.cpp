/*
 * Keeps an image as Color32 pixels and fills it from code, from a render texture or from PNG data.
 * The pixels sit row by row in one vector whose length must stay _width * _height, since the
 * accessors check coordinates against the size alone. Reinitialize and LoadImage replace the whole
 * image and raise _version; the pixel writes leave it as it is. Loading goes from OnLoaded through
 * the file's bytes to LoadImage, saving from WritePng through EncodeToPNG.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Files.h"

namespace engine {

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

void Texture2D::Reinitialize(int width, int height) {
  // At least 1 each way, so GetPixel32 has a texel to clamp to.
  _width = std::clamp(width, 1, 16384);
  _height = std::clamp(height, 1, 16384);
  _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Color32(0, 0, 0, 0));
  ++_version;
}

// Coordinates outside read the nearest edge texel, whereas SetPixel32 drops writes outside.
Color32 Texture2D::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const { return static_cast<Color>(GetPixel32(x, y)); }

void Texture2D::SetPixel32(int x, int y, const Color32& color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = color;
}

void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32(color)); }

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  // All or nothing: a span of another length changes no pixel.
  if (pixels.size() != _pixels.size()) {
    Log::Error("Texture2D " + name + ": SetPixels32 got " + std::to_string(pixels.size()) + " pixels for a " +
                   std::to_string(_width) + " x " + std::to_string(_height) + " image",
               this);
    return;
  }
  std::copy(pixels.begin(), pixels.end(), _pixels.begin());
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, const RenderTexture* from) {
  if (from == nullptr) from = RenderTexture::active;
  if (from == nullptr) {
    Log::Error("Texture2D::ReadPixels: no render texture to read from", this);
    return;
  }
  // floor rather than a plain cast, so -0.5 starts at -1 and not at 0. The width and height are
  // cut toward zero instead: 10.9 copies 10 columns.
  const int sx = static_cast<int>(std::floor(source.x));
  const int sy = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(source.width);
  const int h = static_cast<int>(source.height);
  // from is const, so this picks the read-only colorBuffer, which leaves the target's clear record
  // as it is.
  const std::uint32_t* src = from->colorBuffer();
  for (int row = 0; row < h; ++row) {
    const int fy = sy + row, ty = destY + row;
    // Clips against both images without shifting the rest: with sy at -2, rows 0 and 1 are skipped
    // and row 2 copies source row 0 to destY + 2. Columns work the same way.
    if (fy < 0 || fy >= from->height() || ty < 0 || ty >= _height) continue;
    for (int col = 0; col < w; ++col) {
      const int fx = sx + col, tx = destX + col;
      if (fx < 0 || fx >= from->width() || tx < 0 || tx >= _width) continue;
      _pixels[static_cast<std::size_t>(ty) * _width + tx] =
          UnpackPixel(src[static_cast<std::size_t>(fy) * from->width() + fx]);
    }
  }
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::string error;
  std::vector<std::uint8_t> bytes = EncodePng(_pixels.data(), _width, _height, &error);
  if (bytes.empty()) Log::Error("Texture2D " + name + ": PNG encoding failed: " + error);
  return bytes;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
  // Decoding goes into a local image, so a failure leaves the old size and pixels in place.
  PngImage image;
  std::string error;
  if (!DecodePng(bytes, image, &error)) {
    Log::Error("Texture2D " + name + ": cannot read image: " + error, this);
    return false;
  }
  _width = image.width;
  _height = image.height;
  _pixels = std::move(image.pixels);
  ++_version;
  return true;
}

bool Texture2D::WritePng(const std::string& path) const {
  const std::vector<std::uint8_t> bytes = EncodeToPNG();
  if (bytes.empty()) return false;
  // The length is passed along because PNG data contains zero bytes, which would end a C string
  // early.
  return Files::WriteAllText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Texture2D::OnLoaded() {
  // A texture that names no file keeps the pixels it already has.
  if (file.empty()) return;
  const std::string full = ContentRoot::FileOf(file, "");
  if (full.empty()) return;  // FileOf refused it and said why
  // The string serves only as a byte buffer; its contents are viewed as raw bytes below.
  std::string text;
  if (!Files::ReadAllText(full, text)) {
    Log::Error("Texture2D " + path + ": cannot read " + full, this);
    return;
  }
  // LoadImage logs a bad image itself, so the result is not checked here.
  LoadImage(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
