#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Text.h"

// Fades the colour of a UI text label and a 3D text mesh (those on its own object when not set) from one
// colour to another over fadeTime seconds.
class TextFader : public Component {
 public:
  Color from = Color::clear;
  Color to = Color::white;
  float fadeTime = 2.0f;  // seconds
  Color color = Color::clear;
  bool fading = false;
  Ref<TextMesh> textMesh;
  Ref<UIText> uiText;

  void Start() override;
  void Update() override;

  // Restarts the fade from `from` to `to`.
  void StartFade();
  // Fades from the text's current colour (the mesh's when there is one) to the given one.
  void StartFade(const Color& toColour);
  // Applies the colour of the current progress to the mesh and the label.
  void UpdateColor();

  float progress() const { return _progress; }

 private:
  void FindTargets();

  float _progress = 0.0f;
};
BOOST_DESCRIBE_STRUCT(TextFader, (), (from, to, fadeTime, textMesh, uiText))
