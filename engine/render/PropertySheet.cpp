/*
 * Stores shader properties in one list per value type and looks them up by integer id with a
 * linear scan. Getters go through Find and plain setters through Set, while the texture setters
 * share TextureSlot because one texture record carries three separately set parts. All of them
 * compare ids through IdOf, which may write the id into a record even during a const lookup.
 * Pointers returned by getters point into the vectors, so adding a property of that type or
 * calling Clear can invalidate them.
 */
#include "engine/render/PropertySheet.h"

#include "engine/render/Shader.h"

namespace engine {

namespace {

template <class Record>
int IdOf(const Record& record) {
  // Zero marks an id not looked up yet; the result is cached in the mutable field, so later scans
  // skip the name lookup.
  if (record.id == 0) record.id = Shader::PropertyToID(record.name);
  return record.id;
}

template <class Record>
const Record* Find(const std::vector<Record>& list, int id) {
  // If two records share an id, the first one wins, and Set overwrites that same one.
  for (const Record& record : list)
    if (IdOf(record) == id) return &record;
  return nullptr;
}

template <class Record, class T>
void Set(std::vector<Record>& list, int id, const T& value) {
  for (Record& record : list)
    if (IdOf(record) == id) {
      record.value = value;
      return;
    }
  Record& added = list.emplace_back();
  added.name = Shader::PropertyName(id);
  added.value = value;
  added.id = id;
}

}  // namespace

const float* PropertySheet::FindFloat(int id) const {
  const FloatProperty* found = Find(floats, id);
  return found ? &found->value : nullptr;
}
const Color* PropertySheet::FindColor(int id) const {
  const ColorProperty* found = Find(colors, id);
  return found ? &found->value : nullptr;
}
const Vector4* PropertySheet::FindVector(int id) const {
  const VectorProperty* found = Find(vectors, id);
  return found ? &found->value : nullptr;
}
const Matrix4x4* PropertySheet::FindMatrix(int id) const {
  const MatrixProperty* found = Find(matrices, id);
  return found ? &found->value : nullptr;
}
const TextureProperty* PropertySheet::FindTexture(int id) const { return Find(textures, id); }

void PropertySheet::SetFloat(int id, float value) { Set(floats, id, value); }
void PropertySheet::SetColor(int id, const Color& value) { Set(colors, id, value); }
void PropertySheet::SetVector(int id, const Vector4& value) { Set(vectors, id, value); }
void PropertySheet::SetMatrix(int id, const Matrix4x4& value) { Set(matrices, id, value); }

// The reference holds only until the next texture is added. A new record keeps its defaults, so
// setting just an offset leaves the scale at 1, 1 and makes FindTexture return non-null.
TextureProperty& PropertySheet::TextureSlot(int id) {
  for (TextureProperty& record : textures)
    if (IdOf(record) == id) return record;
  TextureProperty& added = textures.emplace_back();
  added.name = Shader::PropertyName(id);
  added.id = id;
  return added;
}

void PropertySheet::SetTexture(int id, Texture* value) { TextureSlot(id).value = value; }
void PropertySheet::SetTextureOffset(int id, const Vector2& value) { TextureSlot(id).offset = value; }
void PropertySheet::SetTextureScale(int id, const Vector2& value) { TextureSlot(id).scale = value; }

bool PropertySheet::empty() const {
  return floats.empty() && colors.empty() && vectors.empty() && textures.empty() && matrices.empty();
}

void PropertySheet::Clear() {
  floats.clear();
  colors.clear();
  vectors.clear();
  textures.clear();
  matrices.clear();
}

void PropertySheet::Merge(const PropertySheet& other) {
  for (const FloatProperty& p : other.floats) SetFloat(IdOf(p), p.value);
  for (const ColorProperty& p : other.colors) SetColor(IdOf(p), p.value);
  for (const VectorProperty& p : other.vectors) SetVector(IdOf(p), p.value);
  for (const MatrixProperty& p : other.matrices) SetMatrix(IdOf(p), p.value);
  for (const TextureProperty& p : other.textures) {
    TextureProperty& slot = TextureSlot(IdOf(p));
    // All three parts are copied, so a default offset of 0, 0 in other replaces an offset of 0.5,
    // 0 here.
    slot.value = p.value;
    slot.offset = p.offset;
    slot.scale = p.scale;
  }
}

}  // namespace engine
