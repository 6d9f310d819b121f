/*
 * Start converts the gradient and fog values of the shared materials to the object's space and
 * stores them in each matching renderer's property block, along with the object's position and
 * scale. After that LateUpdate only has to refresh position and scale when the object moves. The
 * shared materials are read, not written.
 */
#include "presentation/materials/ShaderOffsetPosition.h"

#include <algorithm>

namespace {

constexpr const char* GRADIENTS[] = {"_XGradStart", "_XGradEnd", "_YGradStart", "_YGradEnd", "_ZGradStart", "_ZGradEnd"};

}  // namespace

void ShaderOffsetPosition::Start() {
  _renderers.clear();
  _position = transform()->position();
  _scale = transform()->localScale().x;
  // A scale of 0 is replaced by 1 for the divisions only; "_OffsetScale" still receives the 0.
  const float s = _scale != 0.0f ? _scale : 1.0f;
  for (Renderer* renderer : gameObject()->GetComponentsInChildren<Renderer>(true)) {
    const Material* shared = renderer->sharedMaterial();
    const bool listed = std::any_of(materials.begin(), materials.end(),
                                    [shared](const Ref<Material>& m) { return shared != nullptr && m.get() == shared; });
    if (!listed) continue;
    _renderers.emplace_back(renderer);
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);  // keeps overrides set before
    for (const char* name : GRADIENTS) {
      const Vector4 value = shared->GetVector(name);
      // With the object at x = 10 and scale 2, a gradient point at x = 12 becomes 1.
      block.SetVector(name, Vector4((value.x - _position.x) / s, (value.y - _position.y) / s,
                                    (value.z - _position.z) / s, 0.0f));
    }
    block.SetFloat("_YFogMin", (shared->GetFloat("_YFogMin") - _position.y) / s);
    block.SetFloat("_YFogMax", (shared->GetFloat("_YFogMax") - _position.y) / s);
    block.SetVector("_OffsetPosition", Vector4(_position.x, _position.y, _position.z, 0.0f));
    block.SetFloat("_OffsetScale", _scale);
    renderer->SetPropertyBlock(block);
  }
}

void ShaderOffsetPosition::LateUpdate() {
  const Vector3 position = transform()->position();
  const float scale = transform()->localScale().x;
  // The first limit is on the squared distance, so a move of up to about 0.03 units is ignored
  // until it adds up against the last written position.
  if ((position - _position).sqrMagnitude() <= 0.001f && std::fabs(scale - _scale) <= 0.01f) return;
  _position = position;
  _scale = scale;
  WriteOffset();
}

void ShaderOffsetPosition::WriteOffset() {
  for (const Ref<Renderer>& handle : _renderers) {
    Renderer* renderer = handle.get();
    if (renderer == nullptr) continue;
    MaterialPropertyBlock block;
    // Reading the block first keeps the relative gradients and fog that Start stored in it.
    renderer->GetPropertyBlock(block);
    block.SetVector("_OffsetPosition", Vector4(_position.x, _position.y, _position.z, 0.0f));
    block.SetFloat("_OffsetScale", _scale);
    renderer->SetPropertyBlock(block);
  }
}
