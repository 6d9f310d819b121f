#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "engine/render/Material.h"

class MaterialInstantiator;
class Mover;

// The glow of a legacy piece while a finger holds it: full when a touch begins, fading while none is active.
// The amount goes to the shader float "_GlowAmount" of the piece's own material copy (its object's
// MaterialInstantiator), so pieces sharing one material glow on their own.
class InteractionGlow : public Component {
 public:
  static constexpr const char* GLOW_AMOUNT = "_GlowAmount";

  Ref<MaterialInstantiator> _materialInstantiator;  // the one on its own object when not set
  float fadeSpeed = 2.0f;                           // amount per second

  void Start() override;

  void GlowFull();
  void GlowFade();
  float glowAmount() const { return _glowAmount; }

 private:
  void Write();
  float _glowAmount = 0.0f;
};

// A glow for a current mover, full while a driver holds it.
class DEPRECATED_MoverHandleGlow : public Component {
 public:
  Ref<Mover> mover;  // the parent object's mover when not set
  Ref<MaterialInstantiator> _materialInstantiator;  // the one on its own object when not set
  float fadeSpeed = 2.0f;

  void Start() override;
  void Update() override;

  void GlowFull();
  void GlowFade();
  float glowAmount() const { return _glowAmount; }
  bool glowing() const { return _glowing; }

 private:
  void Write();
  float _glowAmount = 0.0f;
  bool _glowing = false;
};

BOOST_DESCRIBE_STRUCT(InteractionGlow, (), (_materialInstantiator, fadeSpeed))
BOOST_DESCRIBE_STRUCT(DEPRECATED_MoverHandleGlow, (), (mover, _materialInstantiator, fadeSpeed))
