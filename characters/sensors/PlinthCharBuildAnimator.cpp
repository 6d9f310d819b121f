/*
 * Lets a mover scrub a walker's clip through a gear component created in Start. Beginning a build
 * or an explode points the gear at a mover, enables it and starts the clip; switching changes clip
 * and mover but does not enable the gear; finishing the build disables the gear and ends the
 * scrub. Start has to run first, because without the gear or a walker StartGearing logs an error
 * and changes nothing.
 */
#include "characters/sensors/PlinthCharBuildAnimator.h"

#include "characters/ai/AIWalkerCharacter.h"
#include "core/logging/D.h"
#include "movers/gears/AnimatorGearDriver.h"
#include "movers/mover/Mover.h"

void PlinthCharBuildAnimator::Start() {
  if (walkerCharacter.get() == nullptr) walkerCharacter = FindObjectOfType<AIWalkerCharacter>();
  // Comes after the walker lookup, so a walker found there can supply the animator too.
  if (characterAnimator.get() == nullptr)
    if (AIWalkerCharacter* walker = walkerCharacter.get())
      characterAnimator = walker->GetComponentInChildren<Animator>();
  auto* driver = gameObject()->AddComponent<AnimatorGearDriver>();
  driver->animator = characterAnimator.get();
  // Stays off until StartGearing has given it a mover to follow.
  driver->SetEnabled(false);
  _gearDriver = driver;
}

void PlinthCharBuildAnimator::StartGearing(Mover* input, const CharacterClip& clip) {
  AnimatorGearDriver* driver = _gearDriver.get();
  AIWalkerCharacter* walker = walkerCharacter.get();
  if (driver == nullptr || walker == nullptr) {
    D::Error("Characters", "PlinthCharBuildAnimator has no walker or gear to drive", this);
    return;
  }
  driver->moverInput = input;
  driver->SetEnabled(true);
  walker->StartScrubAnimation(clip);
}

void PlinthCharBuildAnimator::StartGearedAnimation() { StartGearing(buildMover.get(), lowerPlinthAnimation); }

void PlinthCharBuildAnimator::StartExplode() { StartGearing(explodeMover.get(), raisePlinthAnimation); }

void PlinthCharBuildAnimator::SwitchGearingAnimation() {
  if (AIWalkerCharacter* walker = walkerCharacter.get()) walker->SwitchScrubAnim(lowerPlinthAnimation);
  if (AnimatorGearDriver* driver = _gearDriver.get()) driver->moverInput = buildMover.get();
}

void PlinthCharBuildAnimator::PlinthBuild() {
  if (AnimatorGearDriver* driver = _gearDriver.get()) driver->SetEnabled(false);
  if (AIWalkerCharacter* walker = walkerCharacter.get()) walker->EndScrubAnimation();
}

void PlinthCharBuildAnimator::Kneel() {
  if (AIWalkerCharacter* walker = walkerCharacter.get()) walker->Kneel();
}
