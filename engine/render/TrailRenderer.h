#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: its positions are kept for `time` seconds (recorded before rendering each
// frame, once the object has moved minVertexDistance) and drawn as a camera-facing strip from the object
// back to the oldest. Width and colour run by age, 0 at the object and 1 at a point `time` old. At most
// maxPositions are kept (fixed when it wakes): the oldest go first. Unlit; the ending puzzle fades its own
// material copy (Renderer::material()).
class TrailRenderer final : public Renderer {
 public:
  float time = 5.0f;  // seconds; 0 or less keeps nothing
  AnimationCurve widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  float widthMultiplier = 1.0f;
  Gradient colorGradient;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  int maxPositions = 256;

  static constexpr int MAX_POSITIONS = 16384;

  // Forgets every kept position.
  void Clear();
  int positionCount() const { return _count; }
  // Oldest first; zero out of range.
  Vector3 GetPosition(int index) const;

  // Drops positions older than `time` and records the object's position when it has moved far enough; the
  // render pass calls it every frame, drawn or not.
  void Record();

  Bounds bounds() const override;
  bool GetGeometry(int slot, const RenderView& view, RenderGeometry& out) override;
  const Material& fallbackMaterial() const override;
  bool needsMaterial() const override { return false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  const Point& At(int index) const { return _points[static_cast<std::size_t>((_head + index) % capacity())]; }
  int capacity() const { return static_cast<int>(_points.size()); }
  void Allocate();

  std::vector<Point> _points;  // a ring: _count from _head, oldest first
  int _head = 0;
  int _count = 0;
  int _passId = 0;

  std::vector<Vector3> _vertices;
  std::vector<Color> _colors;
  std::vector<int> _indices;
};

}  // namespace engine
