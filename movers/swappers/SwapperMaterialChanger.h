#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

class Magnet;

// Shows the state of a block's two magnets (top holding, bottom holding, idle, dead) with a material blend,
// its particles, a short clip and a sound.
class SwapperMaterialChanger : public Component {
 public:
  enum class SwapperState { ActiveTop = 0, ActiveBottom = 1, Idle = 2, Dead = 3, Invalid = 4 };

  static constexpr const char* EVENT_ACTIVE = "magnet_block_active";
  static constexpr const char* EVENT_INACTIVE = "magnet_block_inactive";
  static constexpr const char* CLIP_ON = "LightemEyesOn";
  static constexpr const char* CLIP_OFF = "LightemEyesOff";

  Ref<Renderer> targetRenderer;
  Ref<Material> materialActiveTop;
  Ref<Material> materialActiveBottom;
  Ref<Material> materialIdle;
  Ref<Material> materialDead;
  Ref<ParticleSystem> activeParticle;
  Ref<Animation> activeAnimation;
  float durationToActive = 0.5f;
  float durationToIdle = 1.0f;
  float durationToDead = 0.0f;
  bool isDead = false;
  Ref<Magnet> magnetTop;
  Ref<Magnet> magnetBottom;

  void Update() override;

  // Script action. While fast-forwarding the look changes at once.
  void SetInactive(bool isInactive);
  // Fuse magnets never light the block.
  static bool CheckIfMagnetShouldBeOn(const Magnet* magnet);
  void ActivateSwapper();
  void DeactivateSwapper();
  void SetMaterial(Material* material, float duration);
  void UpdateAudio(SwapperState newState);

  SwapperState previousState() const { return _previousState; }
  int frameCount() const { return _frameCount; }

 private:
  int _frameCount = 0;
  SwapperState _previousState = SwapperState::Invalid;
};

BOOST_DESCRIBE_STRUCT(SwapperMaterialChanger, (),
                      (targetRenderer, materialActiveTop, materialActiveBottom, materialIdle, materialDead,
                       activeParticle, activeAnimation, durationToActive, durationToIdle, durationToDead, isDead,
                       magnetTop, magnetBottom))
