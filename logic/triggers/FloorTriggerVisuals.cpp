/*
 * Shows a floor plate as up or down by swapping the indicator's material and playing a clip. Start
 * sets the pose without a transition, and Update then compares the trigger with _isUp and calls
 * Show only on a change, so a running clip is not restarted every frame.
 */
#include "logic/triggers/FloorTriggerVisuals.h"

#include "core/logging/D.h"

void FloorTriggerVisuals::Start() {
  _trigger = GetComponent<GameLogic::Trigger>();
  if (_trigger == nullptr) D::Error("Trigger", "FloorTriggerVisuals finds no Trigger on its object", gameObject());
  _animation = gameObject()->GetComponentInChildren<Animation>();
  if (Renderer* indicator = indicatorRenderer.get(); indicator != nullptr && upMaterial != nullptr)
    indicator->SetSharedMaterial(upMaterial.get());
  // A missing clip stores an empty name, which makes Show change the material and skip the
  // animation.
  movingDownClipName = movingDownAnimation != nullptr ? movingDownAnimation->name : std::string();
  movingUpClipName = movingUpAnimation != nullptr ? movingUpAnimation->name : std::string();
  // Has to come last, since Show reads the animation and the clip names set above.
  ForceUpdateVisualStatus();
}

void FloorTriggerVisuals::Update() {
  const GameLogic::Trigger* trigger = _trigger.get();
  if (trigger == nullptr) return;
  const bool pressed = trigger->triggered() || !trigger->triggerEnabled;
  if (_isUp && pressed)
    Show(false, false);
  else if (!_isUp && !pressed)
    Show(true, false);
}

void FloorTriggerVisuals::ForceUpdateVisualStatus() {
  const GameLogic::Trigger* trigger = _trigger.get();
  Show(!(trigger != nullptr && trigger->triggered()), true);
}

void FloorTriggerVisuals::Show(bool up, bool atEnd) {
  _isUp = up;
  Renderer* indicator = indicatorRenderer.get();
  Material* material = up ? upMaterial.get() : downMaterial.get();
  if (indicator != nullptr && material != nullptr) indicator->SetSharedMaterial(material);
  Animation* animation = _animation.get();
  const std::string& clip = up ? movingUpClipName : movingDownClipName;
  if (animation == nullptr || clip.empty()) return;
  if (atEnd) {
    // Played from its end, so the pose is the end one now and stays.
    if (AnimationState* state = animation->GetState(clip)) state->time = state->length();
    // Sample applies the pose within this call instead of leaving it to a later animation step.
    if (animation->Play(clip)) animation->Sample();
  } else {
    animation->Play(clip, PlayMode::StopAll);
  }
}
