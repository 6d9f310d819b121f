#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Text standing in the world: its glyphs as quads in the transform's x-y plane, drawn by the world renderer
// (blended, from the glyph atlas of its font at fontSize pixels). characterSize is the world height of one
// em; anchor says which point of the text block sits at the transform's origin, alignment how its lines line
// up. The quads are built again only when the text or a setting changed.
class TextMesh final : public Renderer {
 public:
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  std::string text;
  Ref<Font> font;  // none: Font::Default()
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 32;  // pixels of the glyph pictures
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Alignment alignment = Alignment::Left;
  Color color = Color::white;

  Bounds bounds() const override;
  int geometryCount() const override;
  bool GetGeometry(int slot, const RenderView& view, RenderGeometry& out) override;
  const Material& fallbackMaterial() const override;
  bool needsMaterial() const override { return false; }

  // The glyph quads built for the current text (one list per atlas page used).
  int quadCount();

 private:
  void Rebuild();
  struct Page {
    const Texture* texture = nullptr;
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
  };
  TextLayout _layout;
  std::vector<Page> _pages;
  Bounds _localBounds;
  std::string _builtText;
  TextSettings _builtSettings;
  float _builtCharacterSize = 0.0f;
  TextAnchor _builtAnchor = TextAnchor::UpperLeft;
  bool _built = false;
};

BOOST_DESCRIBE_ENUM(TextMesh::Alignment, Left, Center, Right)
BOOST_DESCRIBE_STRUCT(TextMesh, (Renderer),
                      (text, font, fontStyle, fontSize, characterSize, lineSpacing, anchor, alignment, color))

}  // namespace engine
