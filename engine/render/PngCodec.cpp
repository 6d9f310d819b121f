#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

// The largest side accepted when reading, so a hostile header cannot ask for gigabytes.
constexpr png_uint_32 MAX_SIDE = 16384;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const void* pixels, int width, int height, std::string* error) {
  static_assert(sizeof(Color32) == 4);
  if (pixels == nullptr || width <= 0 || height <= 0) {
    SetError(error, "no pixels to encode");
    return {};
  }
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A negative stride walks our bottom-up rows from the top, as PNG stores them.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  // One compression: into a buffer of libpng's own worst-case bound, then copied out at its real size.
  // Asking for the size first would compress the whole image twice.
  png_alloc_size_t capacity = PNG_IMAGE_PNG_SIZE_MAX(image);
  png_alloc_size_t size = capacity;
  std::unique_ptr<std::uint8_t[]> scratch(new std::uint8_t[capacity]);
  bool written = png_image_write_to_memory(&image, scratch.get(), &size, 0, pixels, stride, nullptr) != 0;
  if (!written && size > capacity) {
    // A zlib that beats its own bound: libpng reports the size it needs.
    capacity = size;
    scratch.reset(new std::uint8_t[capacity]);
    written = png_image_write_to_memory(&image, scratch.get(), &size, 0, pixels, stride, nullptr) != 0;
  }
  if (!written) {
    SetError(error, image.message[0] != '\0' ? image.message : "the PNG encoder could not write the image");
    png_image_free(&image);
    return {};
  }
  return std::vector<std::uint8_t>(scratch.get(), scratch.get() + size);
}

bool DecodePng(std::span<const std::uint8_t> bytes, PngImage& out, std::string* error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    SetError(error, "not PNG data");
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    SetError(error, image.message);
    png_image_free(&image);
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
    SetError(error, "image size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                        " is out of range");
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<Color32> pixels(static_cast<std::size_t>(image.width) * image.height);
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
    SetError(error, image.message);
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace engine
