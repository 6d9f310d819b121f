/*
 * Looks up values in the block's sheet by id and substitutes a default for a missing one.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

float MaterialPropertyBlock::GetFloat(int id) const {
  const float* value = _sheet.FindFloat(id);
  return value ? *value : 0.0f;
}

Color MaterialPropertyBlock::GetColor(int id) const {
  const Color* value = _sheet.FindColor(id);
  return value ? *value : Color::white;
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
  const Vector4* value = _sheet.FindVector(id);
  return value ? *value : Vector4();
}

// A texture entry with nothing in it reads as null, just like a missing entry.
Texture* MaterialPropertyBlock::GetTexture(int id) const {
  const TextureProperty* found = _sheet.FindTexture(id);
  return found ? found->value.get() : nullptr;
}

}  // namespace engine
