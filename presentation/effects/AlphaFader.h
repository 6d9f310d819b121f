#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Fades the "_Alpha" float of its target renderer. Until renderers carry materials the value lives here
// (`alpha`), where the material write will go.
class AlphaFader : public Component {
 public:
  Ref<Component> target;  // the renderer
  bool fading = false;

  void Show() { SetAlpha(1.0f); }
  void Hide() { SetAlpha(0.0f); }
  // At once when fast-forwarding or when time is not positive; otherwise from `from` to `to`, advancing each
  // frame by the frame time at this call / time.
  void StartFade(float from, float to, float time);
  float alpha() const { return _alpha; }

  // Who answers "are we fast-forwarding" (the sequencer, once it exists); none means never.
  using FastForwardQuery = bool (*)();
  static void SetFastForwardQuery(FastForwardQuery query) { _fastForward = query; }

  void Update() override;

 private:
  void SetAlpha(float value) { _alpha = value; }
  static inline FastForwardQuery _fastForward = nullptr;
  float _alpha = 1.0f;
  float _from = 0.0f;
  float _to = 0.0f;
  float _t = 0.0f;
  float _step = 0.0f;
};

BOOST_DESCRIBE_STRUCT(AlphaFader, (), (target))
