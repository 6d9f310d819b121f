/*
 * Keeps a material as a shader name, a queue, a keyword list and a property sheet, and looks the
 * shader up by name when asked. The getters search the sheet by property id and fall back to a
 * fixed default, so a caller that must tell a missing value from a default one asks HasProperty
 * first. Lerp blends two sheets into this one, while CopyPropertiesFromMaterial replaces the whole
 * state except the name.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Material::Material() = default;

Material::Material(const Shader* shader) { SetShader(shader); }

// The Asset base starts afresh rather than being copied, which is why the name is assigned by hand
// in the body.
Material::Material(const Material& other)
    : Asset(),
      shaderName(other.shaderName),
      renderQueue(other.renderQueue),
      shaderKeywords(other.shaderKeywords),
      properties(other.properties) {
  name = other.name;
}

const Shader* Material::shader() const {
  if (shaderName.empty()) return Shader::Default();
  return Shader::Find(shaderName);
}

// A null shader is logged and changes nothing. The queue only moves when the new name contains
// "Transparent"; switching to another shader leaves the queue as it was, so a caller that wants it
// back in an opaque queue sets renderQueue itself.
void Material::SetShader(const Shader* shader) {
  if (shader == nullptr) {
    Log::Error("Material " + name + ": no shader given; it keeps " + shaderName, this);
    return;
  }
  shaderName = shader->name();
  if (shaderName.find("Transparent") != std::string::npos) renderQueue = RenderQueue::TRANSPARENT;
}

int Material::COLOR_ID() {
  // The id is looked up on the first call only and then reused.
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MAIN_TEX_ID() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

bool Material::HasProperty(int id) const {
  return properties.FindFloat(id) || properties.FindColor(id) || properties.FindVector(id) ||
         properties.FindMatrix(id) || properties.FindTexture(id);
}

float Material::GetFloat(int id) const {
  const float* value = properties.FindFloat(id);
  return value ? *value : 0.0f;
}

Color Material::GetColor(int id) const {
  const Color* value = properties.FindColor(id);
  return value ? *value : Color::white;
}

Vector4 Material::GetVector(int id) const {
  const Vector4* value = properties.FindVector(id);
  return value ? *value : Vector4();
}

Matrix4x4 Material::GetMatrix(int id) const {
  const Matrix4x4* value = properties.FindMatrix(id);
  return value ? *value : Matrix4x4::identity;
}

// Null means either no such property or a property whose texture is empty.
Texture* Material::GetTexture(int id) const {
  const TextureProperty* found = properties.FindTexture(id);
  return found ? found->value.get() : nullptr;
}

Vector2 Material::GetTextureOffset(int id) const {
  const TextureProperty* found = properties.FindTexture(id);
  return found ? found->offset : Vector2(0.0f, 0.0f);
}

Vector2 Material::GetTextureScale(int id) const {
  const TextureProperty* found = properties.FindTexture(id);
  return found ? found->scale : Vector2(1.0f, 1.0f);
}

// Adding only when absent keeps repeated calls from piling up duplicates.
void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) shaderKeywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(shaderKeywords, [keyword](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(shaderKeywords.begin(), shaderKeywords.end(), keyword) != shaderKeywords.end();
}

namespace {

// The first pass covers all of a, pairing a value with itself when b lacks it, so the blend
// returns it unchanged. The second pass adds what only b has. With t 0.5, 0.2 in a and 0.6 in b
// give 0.4. The find callback must search a sheet other than the one being written, or its pointer
// could go stale.
template <class Record, class Find, class Blend>
void LerpList(PropertySheet& into, const std::vector<Record>& a, const std::vector<Record>& b, Find find,
              Blend blend) {
  for (const Record& p : a) {
    const int id = Shader::PropertyToID(p.name);
    const auto* other = find(id);
    blend(into, id, p.value, other ? *other : p.value);
  }
  for (const Record& p : b) {
    const int id = Shader::PropertyToID(p.name);
    bool inA = false;
    for (const Record& q : a) inA = inA || q.name == p.name;
    if (!inA) blend(into, id, p.value, p.value);
  }
}

}  // namespace

void Material::Lerp(const Material& a, const Material& b, float t) {
  // A t of 1.5 counts as 1, so the result never overshoots b.
  t = Mathf::Clamp01(t);
  // Read both sides before writing, since a or b may be this material.
  const PropertySheet from = a.properties;
  const PropertySheet to = b.properties;
  LerpList(properties, from.floats, to.floats, [&](int id) { return to.FindFloat(id); },
           [t](PropertySheet& s, int id, float x, float y) { s.SetFloat(id, x + (y - x) * t); });
  LerpList(properties, from.colors, to.colors, [&](int id) { return to.FindColor(id); },
           [t](PropertySheet& s, int id, const Color& x, const Color& y) { s.SetColor(id, Color::Lerp(x, y, t)); });
  LerpList(properties, from.vectors, to.vectors, [&](int id) { return to.FindVector(id); },
           [t](PropertySheet& s, int id, const Vector4& x, const Vector4& y) {
             s.SetVector(id, Vector4::Lerp(x, y, t));
           });
}

// The shader name is assigned directly, not through SetShader, so the queue is exactly the other's
// even when the name contains "Transparent".
void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  shaderName = other.shaderName;
  renderQueue = other.renderQueue;
  shaderKeywords = other.shaderKeywords;
  properties = other.properties;
}

}  // namespace engine
