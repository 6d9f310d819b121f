/*
 * Drives the shader amount of two glow components through shared helpers, one for fading and one
 * for writing to the material. InteractionGlow changes only when GlowFull or GlowFade is called,
 * while DEPRECATED_MoverHandleGlow polls its mover in Update and calls its own pair.
 */
#include "movers/legacy/InteractionGlow.h"

#include "engine/render/Material.h"
#include "movers/mover/Mover.h"
#include "presentation/materials/MaterialInstantiator.h"

namespace {

// The floor at exactly 0 lets callers compare with 0.0f to see that a fade has ended. At speed 2 a
// 0.02 s frame takes 1.0 to 0.96, and a full fade lasts half a second.
void FadeAmount(float& amount, float fadeSpeed) { amount = Mathf::Max(amount - Time::deltaTime() * fadeSpeed, 0.0f); }

void WriteGlow(const Ref<MaterialInstantiator>& instantiator, float amount) {
  if (const MaterialInstantiator* copies = instantiator.get())
    if (Material* material = copies->instantiatedMaterial.get()) material->SetFloat(InteractionGlow::GLOW_AMOUNT, amount);
}

}  // namespace

void InteractionGlow::Start() {
  if (_materialInstantiator.get() == nullptr) _materialInstantiator = GetComponent<MaterialInstantiator>();
}

void InteractionGlow::GlowFull() {
  if (_glowAmount == 1.0f) return;
  _glowAmount = 1.0f;
  Write();
}

void InteractionGlow::GlowFade() {
  if (_glowAmount == 0.0f) return;
  FadeAmount(_glowAmount, fadeSpeed);
  Write();
}

void InteractionGlow::Write() { WriteGlow(_materialInstantiator, _glowAmount); }

void DEPRECATED_MoverHandleGlow::Start() {
  if (mover.get() == nullptr)
    if (Transform* parent = transform()->parent()) mover = parent->gameObject()->GetComponent<Mover>();
  if (_materialInstantiator.get() == nullptr) _materialInstantiator = GetComponent<MaterialInstantiator>();
}

void DEPRECATED_MoverHandleGlow::Update() {
  const Mover* m = mover.get();
  const bool controlled = m != nullptr && m->IsControlled();
  if (!_glowing && controlled) {
    GlowFull();
    _glowing = true;
  } else if (_glowing && !controlled) {
    GlowFade();
    // _glowing stays set through the whole fade, so GlowFade runs each frame until the amount is
    // 0; a new hold during the fade refills it only after that.
    if (_glowAmount == 0.0f) _glowing = false;
  }
}

void DEPRECATED_MoverHandleGlow::GlowFull() {
  if (_glowAmount == 1.0f) return;
  _glowAmount = 1.0f;
  Write();
}

void DEPRECATED_MoverHandleGlow::GlowFade() {
  if (_glowAmount == 0.0f) return;
  FadeAmount(_glowAmount, fadeSpeed);
  Write();
}

void DEPRECATED_MoverHandleGlow::Write() { WriteGlow(_materialInstantiator, _glowAmount); }
