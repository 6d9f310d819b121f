/*
 * Declares the component that draws one follower's view of the stroke and drives its star and
 * particles. InitWithController comes first, since it places the line and fixes its base widths;
 * UpdatePoints then refills the line, and SetStatus switches the effects as the drawing moves on.
 */
#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/mandala/MandalaFollower.h"

class MandalaController;

// The line and star of one follower: the visible stretch of the stroke drawn through the follower.
class MandalaPen : public Component {
 public:
  enum class Status { Waiting = 0, Drawing = 1, CompleteDrawing = 2, MandalaComplete = 3 };
  // The most points UpdatePoints hands to a line; the buffer is a fixed array, so this also sets
  // its size.
  static constexpr int SCRATCHPAD_SIZE = 128;

  // Without a follower, the points of the line all come out at zero.
  Ref<MandalaFollower> mandalaFollower;
  Ref<LineRenderer> lineRenderer;  // positions in local space
  Ref<ParticleSystem> touchAttractPulse;
  Ref<ParticleSystem> starParticleSystem;
  Ref<ParticleSystem> touchBeginPulseParticle;
  Ref<ParticleSystem> mandalaCompleteParticle;
  Ref<Transform> starObject;
  MandalaPenLayout layout;

  void InitWithController(MandalaController* controller);
  void UpdatePoints(const std::vector<MandalaInputPoint>& points, int startIndex, int endIndex, float tipParam,
                    bool backHemisphere);
  void SetStatus(Status status);
  Status status() const { return _status; }
  void StartPulse();
  void StopPulse();
  void ShowStar();
  void HideStar();
  // Line widths as authored times the multiplier.
  void SetTrailWidth(float newWidth);

 private:
  static std::array<Vector3, SCRATCHPAD_SIZE>& Scratchpad();
  Status _status = Status::Waiting;
  float _startWidth = 0.0f;  // as authored, times the layout's multiplier
  float _endWidth = 0.0f;
  // Set by InitWithController or SetTrailWidth, whichever runs first, so later calls scale the
  // stored widths and not already scaled ones.
  bool _widthsTaken = false;
};
BOOST_DESCRIBE_ENUM(MandalaPen::Status, Waiting, Drawing, CompleteDrawing, MandalaComplete)
BOOST_DESCRIBE_STRUCT(MandalaPen, (),
                      (mandalaFollower, lineRenderer, touchAttractPulse, starParticleSystem, touchBeginPulseParticle,
                       mandalaCompleteParticle, starObject, layout))
