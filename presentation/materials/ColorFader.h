#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Fades the main colour of its renderer's own material from one colour to another.
class ColorFader : public Component {
 public:
  Color from = Color::white;
  Color to = Color::white;
  float fadeTime = 2.0f;  // seconds
  Color color = Color::white;

  void StartFade();
  bool fading() const { return _fading; }

  void Start() override;
  void Update() override;

 private:
  Ref<Renderer> _renderer;
  float _progress = 0.0f;
  bool _fading = false;
};

BOOST_DESCRIBE_STRUCT(ColorFader, (), (from, to, fadeTime))
