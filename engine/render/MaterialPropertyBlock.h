/*
 * Wraps a property sheet in typed setters, getters and presence checks that work by property id.
 * The overloads taking a name turn it into an id through Shader::PropertyToID and forward to the
 * id versions, so both routes reach the same entry. Code that needs the whole set of values reads
 * it through sheet().
 */
#pragma once

#include <string_view>

#include "engine/render/PropertySheet.h"
#include "engine/render/Shader.h"

namespace engine {

// Values that override a renderer's materials for that renderer only, so renderers keep sharing one material.
// A plain value: renderers keep their own copy (SetPropertyBlock copies, GetPropertyBlock fills yours).
class MaterialPropertyBlock {
 public:
  bool isEmpty() const { return _sheet.empty(); }
  void Clear() { _sheet.Clear(); }

  // The Has checks tell a value that was set to its default from one never set: after SetFloat(id,
  // 0), HasFloat is true, while GetFloat gives 0 in both cases.
  bool HasFloat(int id) const { return _sheet.FindFloat(id) != nullptr; }
  bool HasColor(int id) const { return _sheet.FindColor(id) != nullptr; }
  bool HasVector(int id) const { return _sheet.FindVector(id) != nullptr; }

  // Missing values read as 0, white, zero and none.
  float GetFloat(int id) const;
  Color GetColor(int id) const;
  Vector4 GetVector(int id) const;
  Texture* GetTexture(int id) const;
  void SetFloat(int id, float value) { _sheet.SetFloat(id, value); }
  void SetColor(int id, const Color& value) { _sheet.SetColor(id, value); }
  void SetVector(int id, const Vector4& value) { _sheet.SetVector(id, value); }
  // The block has no matrix getter, so a matrix is read back through sheet().
  void SetMatrix(int id, const Matrix4x4& value) { _sheet.SetMatrix(id, value); }
  void SetTexture(int id, Texture* value) { _sheet.SetTexture(id, value); }

  // Each call by name repeats the id lookup; code that runs often can keep the id and call the id
  // version.
  bool HasFloat(std::string_view name) const { return HasFloat(Shader::PropertyToID(name)); }
  bool HasColor(std::string_view name) const { return HasColor(Shader::PropertyToID(name)); }
  bool HasVector(std::string_view name) const { return HasVector(Shader::PropertyToID(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
  void SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }
  void SetMatrix(std::string_view name, const Matrix4x4& value) { SetMatrix(Shader::PropertyToID(name), value); }
  void SetTexture(std::string_view name, Texture* value) { SetTexture(Shader::PropertyToID(name), value); }

  // A reference to the block's own sheet, not a copy: it shows later changes and must not outlive
  // the block.
  const PropertySheet& sheet() const { return _sheet; }

 private:
  PropertySheet _sheet;
};

}  // namespace engine
