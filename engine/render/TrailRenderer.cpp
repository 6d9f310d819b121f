/*
 * Keeps a short history of an object's positions and turns it into a camera-facing ribbon.
 * Recording and drawing are separate: a frame pass calls Record, which ages out and appends points
 * in a ring buffer, and GetGeometry later reads that ring to fill the vertex, colour and index
 * buffers. Those buffers are sized together with the ring in Allocate and reused, so drawing a
 * trail allocates no new vertex storage. The pass is registered while the component is enabled and
 * must be removed when it is disabled.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <climits>

#include "engine/core/Time.h"
#include "engine/render/FallbackMaterial.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Before the pipeline draws (its pass runs at order 0 and later).
constexpr int kRecordPassOrder = INT_MIN / 2;

}  // namespace

// Changing the capacity discards the recorded points, because slot positions depend on the ring
// size. An unchanged capacity keeps them.
void TrailRenderer::Allocate() {
  const int size = std::clamp(maxPositions, 1, MAX_POSITIONS);
  if (capacity() == size) return;
  _points.assign(static_cast<std::size_t>(size), Point{});
  _head = 0;
  _count = 0;
  // One more point than kept: the object's own position heads the strip.
  _vertices.assign(static_cast<std::size_t>(size + 1) * 2, Vector3::zero);
  _colors.assign(static_cast<std::size_t>(size + 1) * 2, Color::white);
  // A strip of size + 1 points has size quads of six indices, so 256 kept points need 514 vertices
  // and 1536 indices.
  _indices.assign(static_cast<std::size_t>(size) * 6, 0);
}

void TrailRenderer::Awake() { Allocate(); }

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  _passId = Runtime::Current().AddFramePass(FramePass::Render, kRecordPassOrder, [this] { Record(); });
}

void TrailRenderer::OnDisable() {
  // The pass holds a lambda that captures this, so it has to go before the component can be freed.
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
  Renderer::OnDisable();
}

void TrailRenderer::Clear() {
  _head = 0;
  _count = 0;
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= _count) return Vector3::zero;
  return At(index).position;
}

void TrailRenderer::Record() {
  if (_points.empty()) Allocate();
  // Written as a negation so that a NaN time also clears the trail.
  if (!(time > 0.0f)) {
    Clear();
    return;
  }
  const float now = Time::time();
  // Points are stored in order of birth, so expiry can stop at the first one young enough. With
  // time 5 and now 12, a point born at 6.9 goes and one born at 7.5 stays.
  while (_count > 0 && now - At(0).born > time) {
    _head = (_head + 1) % capacity();
    --_count;
  }
  // Tested after the expiry loop, so a trail that has stopped emitting still shrinks away.
  if (!emitting) return;
  const Vector3 here = transform()->position();
  if (_count > 0 && Vector3::Distance(At(_count - 1).position, here) < minVertexDistance) return;
  // A full ring gives up its oldest point, which frees the slot written below.
  if (_count == capacity()) {
    _head = (_head + 1) % capacity();
    --_count;
  }
  // With capacity 4, _head 3 and _count 2, slots 3 and 0 are in use and the new point goes to (3 +
  // 2) % 4 = 1.
  _points[static_cast<std::size_t>((_head + _count) % capacity())] = Point{here, now};
  ++_count;
}

Bounds TrailRenderer::bounds() const {
  Vector3 lo = transform()->position(), hi = lo;
  for (int i = 0; i < _count; ++i) {
    lo = Vector3::Min(lo, At(i).position);
    hi = Vector3::Max(hi, At(i).position);
  }
  // The box grows by the largest key magnitude, whatever ages the current points have.
  float widest = 0.0f;
  for (const Keyframe& key : widthCurve.keys) widest = std::max(widest, std::fabs(key.value));
  Bounds out;
  out.SetMinMax(lo, hi);
  out.Expand(widest * std::fabs(widthMultiplier));
  return out;
}

const Material& TrailRenderer::fallbackMaterial() const {
  static const Material material = TransparentFallbackMaterial("Unlit/Transparent", "Default Trail");
  return material;
}

bool TrailRenderer::GetGeometry(int /*slot*/, const RenderView& view, RenderGeometry& out) {
  if (_count == 0 || !(time > 0.0f)) return false;
  const float now = Time::time();
  const Vector3 head = transform()->position();
  // Newest first: the object, then the kept points back to the oldest (the newest one left out when the
  // object has not moved off it).
  const int skip = Vector3::Distance(At(_count - 1).position, head) < 1e-5f ? 1 : 0;
  const int points = _count + 1 - skip;
  if (points < 2) return false;
  // Index 0 is the live position and higher k goes back in time. With three kept points and no
  // skip, k = 1 reads At(2) and k = 3 reads At(0).
  auto pointAt = [&](int k) { return k == 0 ? head : At(_count - k - skip).position; };
  auto ageAt = [&](int k) { return k == 0 ? 0.0f : Mathf::Clamp01((now - At(_count - k - skip).born) / time); };
  // Half a pixel to each side keeps a thin or distant ribbon at least one pixel wide.
  const float minHalf = view.unitsPerPixel * 0.5f;
  for (int k = 0; k < points; ++k) {
    // The direction at a point spans both neighbours, which smooths corners; at the two ends the
    // clamped index leaves a one-sided difference.
    const Vector3 before = pointAt(std::max(0, k - 1));
    const Vector3 after = pointAt(std::min(points - 1, k + 1));
    Vector3 across = Vector3::Cross(view.cameraForward, after - before).normalized();
    // A segment running along the view direction has no sideways cross product, so the world's up
    // axis supplies one.
    if (across == Vector3::zero) across = Vector3::Cross(view.cameraForward, Vector3::up).normalized();
    const float u = ageAt(k);
    const float half = std::max(minHalf, 0.5f * widthMultiplier * widthCurve.Evaluate(u));
    const Vector3 p = pointAt(k);
    const std::size_t v = static_cast<std::size_t>(k) * 2;
    _vertices[v] = p - across * half;
    _vertices[v + 1] = p + across * half;
    _colors[v] = _colors[v + 1] = colorGradient.Evaluate(u);
  }
  for (int k = 0; k + 1 < points; ++k) {
    const int a = k * 2;
    // Each point owns two vertices, so quad 0 is 0, 2, 1 and 1, 2, 3, and quad 1 starts at vertex
    // 2.
    const int quad[6] = {a, a + 2, a + 1, a + 1, a + 2, a + 3};
    std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(k) * 6);
  }
  out = RenderGeometry();
  // The spans point into this component's buffers, and the next call overwrites what they show.
  out.positions = std::span<const Vector3>(_vertices.data(), static_cast<std::size_t>(points) * 2);
  out.colors = std::span<const Color>(_colors.data(), static_cast<std::size_t>(points) * 2);
  out.indices = std::span<const int>(_indices.data(), static_cast<std::size_t>(points - 1) * 6);
  // The vertices are already in world space.
  out.localToWorld = Matrix4x4::identity;
  out.lit = false;
  out.twoSided = true;
  return true;
}

}  // namespace engine
