#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Vertical measures of a face at one pixel size, in pixels (descender below the baseline is negative).
struct FaceMetrics {
  float ascender = 0.0f;
  float descender = 0.0f;
  float lineHeight = 0.0f;
};

// One face of an installed font file, opened through FreeType, with its HarfBuzz font for shaping. Faces live
// for the whole process: glyph atlases and laid-out texts point at them.
class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& family() const { return _family; }
  const std::string& file() const { return _file; }
  bool bold() const { return _bold; }
  bool italic() const { return _italic; }

  bool HasGlyph(char32_t codepoint) const;
  FaceMetrics Metrics(int pixelSize);

  // FreeType and HarfBuzz handles, sized to pixelSize (the face keeps one current size).
  void* ftFace(int pixelSize);
  void* hbFont(int pixelSize);

 private:
  friend class FontLibrary;
  FontFace() = default;
  void SetSize(int pixelSize);

  std::string _family;
  std::string _file;
  bool _bold = false;
  bool _italic = false;
  void* _ftFace = nullptr;
  void* _hbFont = nullptr;
  int _pixelSize = 0;
};

// Finds installed fonts by family name through fontconfig and keeps each opened face.
class FontLibrary {
 public:
  static FontLibrary& Get();

  // The face of the family and style. A family that is not installed is logged once and answered with
  // fontconfig's nearest match; none only when no font at all is installed.
  FontFace* Find(std::string_view family, bool bold = false, bool italic = false);
  // Whether the family itself is installed (not just something in its place).
  bool IsInstalled(std::string_view family);

 private:
  FontLibrary();
  ~FontLibrary();
  struct Entry {
    std::string family;
    bool bold, italic;
    FontFace* face;
  };
  FontFace* Open(const std::string& file, int index, const std::string& family, bool bold, bool italic);

  void* _ft = nullptr;
  std::vector<Entry> _entries;
  std::vector<std::unique_ptr<FontFace>> _faces;
};

}  // namespace engine
