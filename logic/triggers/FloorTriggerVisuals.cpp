#include "logic/triggers/FloorTriggerVisuals.h"

#include "core/logging/D.h"

void FloorTriggerVisuals::Start() {
  _trigger = GetComponent<GameLogic::Trigger>();
  if (_trigger == nullptr) D::Error("Trigger", "FloorTriggerVisuals finds no Trigger on its object", gameObject());
  SetIndicator(upMaterial.get());
  ForceUpdateVisualStatus();
}

void FloorTriggerVisuals::Update() {
  const GameLogic::Trigger* trigger = _trigger.get();
  if (trigger == nullptr) return;
  const bool pressed = trigger->triggered() || !trigger->triggerEnabled;
  if (_isUp && pressed)
    ShowDown();
  else if (!_isUp && !pressed)
    ShowUp();
}

void FloorTriggerVisuals::ForceUpdateVisualStatus() {
  const GameLogic::Trigger* trigger = _trigger.get();
  const bool triggered = trigger != nullptr && trigger->triggered();
  _isUp = !triggered;
  SetIndicator(triggered ? downMaterial.get() : upMaterial.get());
}

void FloorTriggerVisuals::ShowDown() {
  SetIndicator(downMaterial.get());
  _isUp = false;
}

void FloorTriggerVisuals::ShowUp() {
  SetIndicator(upMaterial.get());
  _isUp = true;
}

void FloorTriggerVisuals::SetIndicator(Material* material) {
  Renderer* indicator = indicatorRenderer.get();
  if (indicator != nullptr && material != nullptr) indicator->SetSharedMaterial(material);
}
