#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Shader.h"

namespace engine {

// Render queues: below TRANSPARENT draws opaque with depth writes; from TRANSPARENT on, blended back to front.
namespace RenderQueue {
inline constexpr int BACKGROUND = 1000;
inline constexpr int GEOMETRY = 2000;
inline constexpr int ALPHA_TEST = 2450;
inline constexpr int TRANSPARENT = 3000;
inline constexpr int OVERLAY = 4000;
}  // namespace RenderQueue

// A shader with its property values: an asset shared by every renderer that uses it, or a per-renderer copy.
// Data form ("<path>.asset.json"):
//   {"type": "Material", "shaderName": "Brisel/Uber", "renderQueue": 2000, "shaderKeywords": ["TEXTURE_ON"],
//    "properties": {"colors": [{"name": "_Color", "value": {"r": 1, "g": 0.5, "b": 0.2}}],
//                   "floats": [{"name": "_Cull", "value": 0}],
//                   "vectors": [{"name": "_Plane0", "value": {"x": 0, "y": 1, "z": 0, "w": -1000}}],
//                   "textures": [{"name": "_MainTex", "value": {"asset": "Textures/Tiles"}}]}}
class Material : public Asset {
 public:
  std::string shaderName = "Standard";
  int renderQueue = RenderQueue::GEOMETRY;
  std::vector<std::string> shaderKeywords;
  PropertySheet properties;

  Material();
  // A material of that shader; one whose name contains "Transparent" starts in the transparent queue.
  explicit Material(const Shader* shader);
  // A copy of every setting and property (an instance); the name is copied too.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const Shader* shader() const;
  void SetShader(const Shader* shader);

  // "_Color", white when not set.
  Color color() const { return GetColor(COLOR_ID()); }
  void SetColor(const Color& value) { SetColor(COLOR_ID(), value); }
  // "_MainTex".
  Texture* mainTexture() const { return GetTexture(MAIN_TEX_ID()); }
  void SetMainTexture(Texture* value) { SetTexture(MAIN_TEX_ID(), value); }

  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

  // Missing properties read as 0, white, zero, identity and none.
  float GetFloat(int id) const;
  Color GetColor(int id) const;
  Vector4 GetVector(int id) const;
  Matrix4x4 GetMatrix(int id) const;
  Texture* GetTexture(int id) const;
  Vector2 GetTextureOffset(int id) const;
  Vector2 GetTextureScale(int id) const;
  int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
  void SetFloat(int id, float value) { properties.SetFloat(id, value); }
  void SetInt(int id, int value) { properties.SetFloat(id, static_cast<float>(value)); }
  void SetColor(int id, const Color& value) { properties.SetColor(id, value); }
  void SetVector(int id, const Vector4& value) { properties.SetVector(id, value); }
  void SetMatrix(int id, const Matrix4x4& value) { properties.SetMatrix(id, value); }
  void SetTexture(int id, Texture* value) { properties.SetTexture(id, value); }
  void SetTextureOffset(int id, const Vector2& value) { properties.SetTextureOffset(id, value); }
  void SetTextureScale(int id, const Vector2& value) { properties.SetTextureScale(id, value); }

  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
  Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
  Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
  int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
  void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
  void SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }
  void SetMatrix(std::string_view name, const Matrix4x4& value) { SetMatrix(Shader::PropertyToID(name), value); }
  void SetTexture(std::string_view name, Texture* value) { SetTexture(Shader::PropertyToID(name), value); }
  void SetTextureOffset(std::string_view name, const Vector2& value) {
    SetTextureOffset(Shader::PropertyToID(name), value);
  }
  void SetTextureScale(std::string_view name, const Vector2& value) {
    SetTextureScale(Shader::PropertyToID(name), value);
  }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // Floats, colours and vectors set on a or b become their interpolation at t (clamped to 0..1); a property
  // only one of them has keeps that value. Textures, keywords and the queue are left alone.
  void Lerp(const Material& a, const Material& b, float t);
  // Takes over every property, keyword and the queue of other (not its name).
  void CopyPropertiesFromMaterial(const Material& other);

  static int COLOR_ID();
  static int MAIN_TEX_ID();
};

}  // namespace engine
