#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Fades the "_Alpha" float of its target renderer's own material (its own renderer when none is set).
class AlphaFader : public Component {
 public:
  static constexpr const char* ALPHA = "_Alpha";

  Ref<Renderer> target;
  bool fading = false;

  void Show() { SetAlpha(1.0f); }
  void Hide() { SetAlpha(0.0f); }
  // At once when fast-forwarding or when time is not positive; otherwise from `from` to `to` over time
  // seconds of frame time.
  void StartFade(float from, float to, float time);
  // Routines that fade 0 -> 1 or 1 -> 0 and end once the fade has.
  Routine FadeToOpaque(float time);
  Routine FadeToTransparent(float time);
  float alpha() const { return _alpha; }

  void Update() override;

 private:
  static Routine RunFade(Ref<AlphaFader> self, float from, float to, float time);
  void SetAlpha(float value);
  float _alpha = 1.0f;
  float _from = 0.0f;
  float _to = 0.0f;
  float _progress = 0.0f;
  float _time = 0.0f;
};

BOOST_DESCRIBE_STRUCT(AlphaFader, (), (target))
