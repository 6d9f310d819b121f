/*
 * Keeps a stroke's running length up to date as samples are added, moved or dropped, so that a
 * sample's lineLength can be read without walking the points.
 */
#include "frontend/mandala/MandalaInputHistory.h"

#include <algorithm>

#include "engine/core/ToText.h"

std::string MandalaInputPoint::ToString() const {
  return engine::ToText(inputPosition) + " : length = " + engine::ToText(lineLength);
}

MandalaInputPoint MandalaInputHistory::lastPoint() const { return points.empty() ? MandalaInputPoint{} : points.back(); }

void MandalaInputHistory::AddPoint(MandalaInputPoint point) {
  if (!points.empty())
    point.lineLength = Vector3::Distance(point.inputPosition, points.back().inputPosition) + points.back().lineLength;
  points.push_back(point);
}

void MandalaInputHistory::UpdateLastPoint(MandalaInputPoint point) {
  if (points.empty()) return;
  // A lone sample keeps the lineLength it came with, having no predecessor to measure from.
  if (points.size() > 1) {
    const MandalaInputPoint& before = points[points.size() - 2];
    point.lineLength = Vector3::Distance(point.inputPosition, before.inputPosition) + before.lineLength;
  }
  points.back() = point;
}

int MandalaInputHistory::RemovePointsForLength(float length) {
  if (points.empty()) return 0;
  // With lengths 0, 3, 6 and 10 and a length of 5 the target is 5, so 10 and 6 go and 3 stays.
  const float target = std::max(0.0f, points.back().lineLength - length);
  int removed = 0;
  while (points.size() >= 2 && points.back().lineLength > target) {
    points.pop_back();
    ++removed;
  }
  return removed;
}

void MandalaInputHistory::RemoveAllButFirst() {
  if (points.size() > 1) points.resize(1);
}
