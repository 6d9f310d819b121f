#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

// One named shader value. The id is resolved from the name on first use, so records read from data need none.
template <class T>
struct ShaderProperty {
  std::string name;
  T value{};
  mutable int id = 0;
};

struct TextureProperty {
  std::string name;
  Ref<Texture> value;
  Vector2 offset{0.0f, 0.0f};
  Vector2 scale{1.0f, 1.0f};
  mutable int id = 0;
};

using FloatProperty = ShaderProperty<float>;
using ColorProperty = ShaderProperty<Color>;
using VectorProperty = ShaderProperty<Vector4>;
using MatrixProperty = ShaderProperty<Matrix4x4>;

// Named floats, colours, vectors, matrices and textures, readable by property id or name. Lists stay in the
// order properties were first set, so data written back diffs cleanly. Materials and property blocks hold one.
struct PropertySheet {
  std::vector<FloatProperty> floats;
  std::vector<ColorProperty> colors;
  std::vector<VectorProperty> vectors;
  std::vector<TextureProperty> textures;
  std::vector<MatrixProperty> matrices;  // run-time only: scene data has no matrix form

  // Each getter returns null when the property is not set.
  const float* FindFloat(int id) const;
  const Color* FindColor(int id) const;
  const Vector4* FindVector(int id) const;
  const Matrix4x4* FindMatrix(int id) const;
  const TextureProperty* FindTexture(int id) const;

  void SetFloat(int id, float value);
  void SetColor(int id, const Color& value);
  void SetVector(int id, const Vector4& value);
  void SetMatrix(int id, const Matrix4x4& value);
  void SetTexture(int id, Texture* value);
  void SetTextureOffset(int id, const Vector2& value);
  void SetTextureScale(int id, const Vector2& value);

  bool empty() const;
  void Clear();
  // Every property of other set here too (overwriting equal names).
  void Merge(const PropertySheet& other);

 private:
  TextureProperty& TextureSlot(int id);
};

}  // namespace engine
