/*
 * Holds the settings that describe a figure: where its points stand for a stroke sample, how each
 * point's line and star show, and the depth and time effects laid over them.
 * MandalaFollower::GetPosition combines a point's follower settings with the figure's depth and
 * animation ones, while MandalaPen reads the pen settings. The structs and enums are described for
 * reflection, so a new field or value must also join its describe list to be seen there.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <vector>

#include "core/Prelude.h"

// How one point of the figure repeats the stroke.
struct MandalaFollowerLayout {
  // The first two run between the controller's inner and outer follow distance, by the sample's
  // polarDistance or by its share of the completion length; Constant stays at the outer one.
  enum class DistanceSource { InputPolarDistance = 0, Completion = 1, Constant = 2 };
  // Completion sweeps from 0 to 360 degrees as the stroke reaches the completion length, before
  // angleRatio applies.
  enum class AngleSource { InputPolarAngle = 0, Completion = 1 };
  DistanceSource distanceSource = DistanceSource::InputPolarDistance;
  float distanceRatio = 1.0f;   // negative flips the point through the centre
  float distanceOffset = 0.0f;  // in units of the outer follow radius
  bool constrainDistanceByHex = false;
  AngleSource angleSource = AngleSource::InputPolarAngle;
  float angleRatio = 1.0f;  // negative mirrors
  float angleOffset = 0.0f;
  int degreeOfSymmetry = 1;  // rotated positions, this one included
  // Reverses the angle direction at every second position: at degree 6 those at 60, 180 and 300
  // degrees.
  bool alternateDirections = false;
  // Adds a copy at each position that turns the opposite way, so degree 4 makes 8 points in all.
  bool createMirror = false;
  // Stays -1 until InitWithController numbers the follower; it selects the entry of
  // trailFrequencyFactor.
  int followerId = -1;
};
BOOST_DESCRIBE_ENUM(MandalaFollowerLayout::DistanceSource, InputPolarDistance, Completion, Constant)
BOOST_DESCRIBE_ENUM(MandalaFollowerLayout::AngleSource, InputPolarAngle, Completion)
BOOST_DESCRIBE_STRUCT(MandalaFollowerLayout, (),
                      (distanceSource, distanceRatio, distanceOffset, constrainDistanceByHex, angleSource, angleRatio,
                       angleOffset, degreeOfSymmetry, alternateDirections, createMirror, followerId))

// How one point's line and star show.
struct MandalaPenLayout {
  // OnComplete takes effect when the pen reaches CompleteDrawing, OnCompleteRelease when it
  // reaches MandalaComplete.
  enum class HideTiming { Never = 0, OnComplete = 1, OnCompleteRelease = 2 };
  bool showLine = true;
  bool showTouchAttractPulse = true;
  bool showEntireLineHistory = false;
  float lineWidthMultiplier = 1.0f;
  HideTiming hideStar = HideTiming::Never;
  HideTiming hideLine = HideTiming::Never;
  // The first and last sample of the stretch are drawn as well: a stride of 3 over samples 0 to 7
  // takes 0, 3, 6 and 7.
  int inputToLineStride = 1;  // 1 or more
  float starScale = 1.0f;
  float starCompleteScale = 2.0f;
};
BOOST_DESCRIBE_ENUM(MandalaPenLayout::HideTiming, Never, OnComplete, OnCompleteRelease)
BOOST_DESCRIBE_STRUCT(MandalaPenLayout, (),
                      (showLine, showTouchAttractPulse, showEntireLineHistory, lineWidthMultiplier, hideStar, hideLine,
                       inputToLineStride, starScale, starCompleteScale))

// The figure's recipe: its points, and how it turns three-dimensional and moves in time.
class MandalaLayout : public Component {
 public:
  struct PointDefinition {
    Ref<GameObject> templateToSpawn;  // carries a follower and a pen
    MandalaFollowerLayout follower;
    MandalaPenLayout pen;
  };
  enum class ThreeDeeShapeType { FLAT = 0, SPHERE = 1, DONUT = 2, DIABOLO = 3, INVERTED_DIABOLO = 4 };
  enum class ThreeDeeProjectionMode { SIMPLE = 0, SPLITTED = 1, SINUSOIDAL = 2 };
  struct ThreeDeeParams {
    bool enabled = false;
    ThreeDeeShapeType shapeType = ThreeDeeShapeType::FLAT;
    float sphereRadiusFactor = 1.0f;
    float donutInternalRadiusFactor = 1.0f;
    // Added to the depth of both diabolo shapes, so the narrow end does not touch the plane: with
    // the defaults, a DIABOLO point at distance 2 has depth 2.5.
    float diaboloSeparation = 0.5f;
    float diaboloLengthFactor = 1.0f;
    ThreeDeeProjectionMode projectionMode = ThreeDeeProjectionMode::SIMPLE;
    bool useBackProjection = false;
    // Stroke length of one full swing of the depth: at 10, a length of 2.5 has full depth, 5 has
    // none and 7.5 has full depth on the other side.
    float sinusoidWavelength = 10.0f;
  };
  enum class FourDeeAnimationMode {
    STATIC = 0,
    TRAIL_FREQUENCY = 1,
    TIME_AND_SPACE = 2,
    TIME_AND_SPACE_TRAIL_FREQUENCY = 3,
    KALEIDOSCOPE = 4
  };
  struct FourDeeParams {
    bool enabled = false;
    FourDeeAnimationMode animationMode = FourDeeAnimationMode::STATIC;
    float animationPeriod = 3.0f;  // seconds
    float lengthWavelength = 5.0f;
    AnimationCurve kaleidoscopeAnimationCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    float kaleidoscopeAnimationCurveDuration = 0.0f;
    // Followers take entries in turn by followerId, wrapping round at the end, so a single entry
    // serves them all.
    std::vector<float> trailFrequencyFactor{1.0f};
    std::vector<float> distanceFrequencyFactor{1.0f, 1.5f, 2.75f, 3.5f};
  };

  std::vector<PointDefinition> points;
  ThreeDeeParams threeDeeParams;
  FourDeeParams fourDeeParams;
};
BOOST_DESCRIBE_STRUCT(MandalaLayout::PointDefinition, (), (templateToSpawn, follower, pen))
BOOST_DESCRIBE_ENUM(MandalaLayout::ThreeDeeShapeType, FLAT, SPHERE, DONUT, DIABOLO, INVERTED_DIABOLO)
BOOST_DESCRIBE_ENUM(MandalaLayout::ThreeDeeProjectionMode, SIMPLE, SPLITTED, SINUSOIDAL)
BOOST_DESCRIBE_ENUM(MandalaLayout::FourDeeAnimationMode, STATIC, TRAIL_FREQUENCY, TIME_AND_SPACE,
                    TIME_AND_SPACE_TRAIL_FREQUENCY, KALEIDOSCOPE)
BOOST_DESCRIBE_STRUCT(MandalaLayout::ThreeDeeParams, (),
                      (enabled, shapeType, sphereRadiusFactor, donutInternalRadiusFactor, diaboloSeparation,
                       diaboloLengthFactor, projectionMode, useBackProjection, sinusoidWavelength))
BOOST_DESCRIBE_STRUCT(MandalaLayout::FourDeeParams, (),
                      (enabled, animationMode, animationPeriod, lengthWavelength, kaleidoscopeAnimationCurve,
                       kaleidoscopeAnimationCurveDuration, trailFrequencyFactor, distanceFrequencyFactor))
BOOST_DESCRIBE_STRUCT(MandalaLayout, (), (points, threeDeeParams, fourDeeParams))
