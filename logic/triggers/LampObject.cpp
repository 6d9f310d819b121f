/*
 * Polls a set of triggers every frame and switches the lamp's look when their combined answer
 * changes. _isOn holds the look last applied, so blends and particles start once per change. Faces
 * are gathered once in Start and get the same duration as the lamp's own parts, which keeps them
 * in step.
 */
#include "logic/triggers/LampObject.h"

#include "logic/triggers/LampFace.h"
#include "presentation/effects/MaterialBlendService.h"

void LampObject::Start() {
  _faces.clear();
  for (LampFace* face : gameObject()->GetComponentsInChildren<LampFace>()) _faces.emplace_back(face);
}

void LampObject::Update() {
  const bool lit = AreTriggersLit();
  if (!_isOn && lit)
    TurnOn();
  else if (_isOn && !lit)
    TurnOff();
}

bool LampObject::AreTriggersLit() const {
  bool any = false;
  for (const Ref<GameLogic::Trigger>& entry : triggers) {
    const GameLogic::Trigger* trigger = entry.get();
    if (trigger == nullptr) continue;
    // With one trigger on and another disabled the lamp is lit; one that is enabled and off makes
    // it dark. Missing entries count for neither side, so a list of only those gives false.
    if (!trigger->triggered() && trigger->triggerEnabled) return false;
    any = true;
  }
  return any;
}

void LampObject::TurnOn() {
  _isOn = true;
  SwitchMaterial(box.get(), boxOnMaterial.get(), kStateChangeDuration);
  SwitchMaterial(sphereLight.get(), lightOnMaterial.get(), kStateChangeDuration);
  if (ParticleSystem* glow = glowParticles.get()) glow->Play();
  for (const Ref<LampFace>& face : _faces)
    if (face != nullptr) face->TurnOn(kStateChangeDuration);
}

void LampObject::TurnOff() {
  _isOn = false;
  SwitchMaterial(box.get(), boxOffMaterial.get(), kStateChangeDuration);
  SwitchMaterial(sphereLight.get(), lightOffMaterial.get(), kStateChangeDuration);
  if (ParticleSystem* glow = glowParticles.get()) glow->Stop();
  for (const Ref<LampFace>& face : _faces)
    if (face != nullptr) face->TurnOff(kStateChangeDuration);
}

void LampObject::SwitchMaterial(Renderer* renderer, Material* material, float duration) {
  // A part lacking its renderer or the wanted material keeps its present look, and the other parts
  // still change.
  if (renderer == nullptr || material == nullptr) return;
  if (MaterialBlendService* blends = MaterialBlendService::Instance())
    blends->BlendMaterial(renderer, material, duration);
  else
    renderer->SetSharedMaterial(material);
}
