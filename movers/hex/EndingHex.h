#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"
#include "engine/animation/Animation.h"
#include "engine/render/Renderer.h"
#include "logic/nodes/Bookmark.h"
#include "logic/sensors/Sensor.h"

// One hex of the ring, in ring order.
struct HexObject {
  float distanceFromCenter = 1.0f;
  Ref<Transform> hexTransform;
  Ref<Renderer> hexRenderer;  // its trail
};

// The ending's ring of hexes around this object. Until the script declares the puzzle ready the ring follows
// its first hex; then it arranges itself round the dragged one and a marker shows how much has been drawn.
// Met once a stroke has solved the puzzle.
class EndingHex : public GameLogic::Sensor {
 public:
  static inline bool readyForTouch = false;

  std::vector<HexObject> hexes;  // the first is the one the ring follows before it is ready
  Ref<Transform> mainHexTransform;
  Ref<Animation> progressMarkerAnimation;
  Ref<AnimationClip> progressMarkerAnimationClip;
  Ref<GameLogic::Bookmark> playBookmarkOnFirstTouch;
  bool _hasPlayedBookmarkOnFirstTouch = false;
  bool isTouchEnabled = false;  // kept for stored scenes; nothing reads it

  void Start() override;
  void Update() override;
  bool AreConditionsMet() override;

  void SetReadyForTouch() { readyForTouch = true; }
  void SampleAnimation(Animation* animation, float sampleTime);
  int GetHexObjectIndexOfMainHex(const Transform* mainHex) const;
  // Both run their full time, fast-forward or not: the ending is never resumed part-way.
  Routine MoveToCentre(float time, AnimationCurve animationCurve);
  Routine FadeHexOut(float duration, AnimationCurve animationCurve);

 private:
  // Hex k at the reference's direction from the centre, scaled by `scale`, turned by `angle` about the view.
  void PlaceAround(std::size_t k, const Vector3& reference, float scale, float angle);
  bool _reportedFlatMainHex = false;
};

BOOST_DESCRIBE_STRUCT(HexObject, (), (distanceFromCenter, hexTransform, hexRenderer))
BOOST_DESCRIBE_STRUCT(EndingHex, (GameLogic::Sensor),
                      (hexes, mainHexTransform, progressMarkerAnimation, progressMarkerAnimationClip,
                       playBookmarkOnFirstTouch, isTouchEnabled))
