#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;

// An RGBA8 image held in memory, rows from the bottom up (pixel (0, 0) is the lower-left corner).
// Data form: {"type": "Texture2D", "file": "Textures/Tiles.png"} loads a PNG from the content folder.
class Texture2D final : public Texture {
 public:
  std::string file;  // content-relative PNG file, read when the asset loads

  // 1 x 1 until sized.
  Texture2D() : Texture2D(1, 1) {}
  Texture2D(int width, int height);

  int width() const override { return _width; }
  int height() const override { return _height; }
  // Sizes below one are raised to one; every pixel becomes transparent black.
  void Reinitialize(int width, int height);

  // Coordinates outside the image are clamped to its edge.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  // Writes outside the image are ignored.
  void SetPixel(int x, int y, const Color& color);
  void SetPixel32(int x, int y, const Color32& color);
  const std::vector<Color32>& GetPixels32() const { return _pixels; }
  // Needs exactly width x height colours (logged and ignored otherwise).
  void SetPixels32(std::span<const Color32> pixels);
  std::vector<Color32>& pixels() { return _pixels; }
  const Color32* data() const { return _pixels.data(); }

  // Marks the pixels as changed; everything reads the pixels directly, so nothing more is needed.
  void Apply() { ++_version; }
  std::uint64_t version() const { return _version; }

  // Copies a rectangle of the render texture (pixels from the bottom-left) to (destX, destY) here. The parts
  // outside either image are skipped. Without a source, RenderTexture::active is read.
  void ReadPixels(const Rect& source, int destX, int destY, const RenderTexture* from = nullptr);

  std::vector<std::uint8_t> EncodeToPNG() const;
  // Replaces size and pixels with the PNG's. False (logged, image unchanged) for data that is not a PNG.
  bool LoadImage(std::span<const std::uint8_t> bytes);
  // Writes EncodeToPNG to a file; false (logged) when that fails.
  bool WritePng(const std::string& path) const;

  void OnLoaded() override;

 private:
  int _width = 1;
  int _height = 1;
  std::vector<Color32> _pixels;
  std::uint64_t _version = 0;
};

}  // namespace engine
