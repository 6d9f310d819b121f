#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "core/data/SerializableDictionary.h"
#include "engine/json/MathFields.h"

// One sample of a drawn stroke, in the mandala's local frame (the stroke lies in the x-y plane).
struct MandalaInputPoint {
  Vector3 inputPosition;
  Vector3 normalisedPosition;  // inputPosition over the drawing's outer follow radius
  float lineLength = 0.0f;     // cumulative stroke length up to this sample
  float polarAngle = 0.0f;     // degrees from +y, positive toward +x, -180..180
  float polarDistance = 0.0f;  // length of normalisedPosition

  std::string ToString() const;
  bool operator==(const MandalaInputPoint&) const = default;
};
BOOST_DESCRIBE_STRUCT(MandalaInputPoint, (), (inputPosition, normalisedPosition, lineLength, polarAngle, polarDistance))

// One drawn stroke.
struct MandalaInputHistory {
  double creationTimestamp = 0.0;  // local wall-clock seconds since 1970-01-01 at completion; 0 before
  std::vector<MandalaInputPoint> points;

  // The last sample, or an all-zero one for an empty stroke.
  MandalaInputPoint lastPoint() const;
  // Appends; the point's lineLength becomes the last one's plus the step (a first point keeps its own).
  void AddPoint(MandalaInputPoint point);
  // Replaces the last sample, measuring its length from the one before. Does nothing on an empty stroke.
  void UpdateLastPoint(MandalaInputPoint point);
  // Drops whole trailing samples until the stroke is at most `length` shorter; never the first sample.
  int RemovePointsForLength(float length);
  void RemoveAllButFirst();

  bool operator==(const MandalaInputHistory&) const = default;
};
BOOST_DESCRIBE_STRUCT(MandalaInputHistory, (), (creationTimestamp, points))

// Drawing name to drawing. The values are shared: a controller and the dictionary hold the same stroke,
// so a drawing that goes on after completion keeps growing in the dictionary, and the stroke outlives the
// scene that drew it.
using MandalaHistoryRef = std::shared_ptr<MandalaInputHistory>;
class MandalaDictionary : public SerializableDictionary<std::string, MandalaHistoryRef> {};
