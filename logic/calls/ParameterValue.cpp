/*
 * Converts one stored argument to and from the value an operation is called with. A type name is
 * mapped to a kind through a fixed table, the type registry, or the parameters declared on a
 * component and its bases; the kind then picks the field that value() reads and SetValue writes.
 * Until GetParameterType or the ParameterInfo constructor has settled the kind, both consult the
 * table alone.
 */
#include "logic/calls/ParameterValue.h"

#include <array>
#include <utility>

#include "core/logging/D.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/nodes/Bookmark.h"

namespace GameLogic {

namespace {

using Kind = ParameterValue::Kind;

// Names are compared whole and with case, so "int" matches and "Int" does not. The array size must
// grow with a new entry, and a new kind also needs its case in value() and SetValue.
constexpr std::array<std::pair<std::string_view, Kind>, 16> kListed{{
    {"int", Kind::Int},
    {"bool", Kind::Bool},
    {"float", Kind::Float},
    {"string", Kind::String},
    {"Color", Kind::Color},
    {"GameObject", Kind::SceneObject},
    {"Transform", Kind::Transform},
    {"AnimationCurve", Kind::Curve},
    {"Material", Kind::Material},
    {"Object", Kind::Object},
    {"Texture", Kind::Texture},
    {"Vector2", Kind::Vector2},
    {"Vector3", Kind::Vector3},
    {"TweenParameters", Kind::TweenParameters},
    {"GameLogic.Bookmark", Kind::Bookmark},
    {"AnimatorOverrideController", Kind::OverrideController},
}};

// The kind an unlisted type takes from the empty value of a parameter declared with it.
Kind KindOfEmptyValue(const Value& empty) {
  // Means an enumeration here, because both callers try the table first and a plain int is caught
  // there.
  if (std::holds_alternative<int>(empty)) return Kind::Enum;
  if (std::holds_alternative<Ref<Object>>(empty)) return Kind::Object;
  return Kind::None;
}

// Ref<Object> is built from a non-const pointer, hence the cast; the object itself is not changed.
Value RefValue(const Object* object) { return Ref<Object>(const_cast<Object*>(object)); }

template <class T>
Ref<T> ObjectOf(const Value& value) {
  // A value holding no object reference, or a reference to an object of another class, gives an
  // empty Ref.
  if (const auto* ref = std::get_if<Ref<Object>>(&value)) return Ref<T>(dynamic_cast<T*>(ref->get()));
  return Ref<T>();
}

}  // namespace

ParameterValue::ParameterValue(const ParameterInfo& parameter) : typeFullname(parameter.typeName) {
  _variableName = parameter.name;
  _kind = ListedKind(typeFullname);
  if (_kind == Kind::None) _kind = KindOfEmptyValue(parameter.emptyValue);
  // The kind must be settled before SetValue, which would otherwise look only in the table and not
  // recognise an enumeration or an unlisted object type.
  _resolved = true;
  SetValue(parameter.defaultValue ? *parameter.defaultValue : parameter.emptyValue);
}

Kind ParameterValue::ListedKind(std::string_view typeName) {
  for (const auto& [name, kind] : kListed)
    if (name == typeName) return kind;
  return Kind::None;
}

std::string ParameterValue::ResolvedTypeName() const {
  if (typeAssemblyQualifiedName.empty()) return typeFullname;
  // Without a comma, find gives npos and substr keeps the whole string. With one,
  // "GameLogic.Bookmark, Game" becomes "GameLogic.Bookmark".
  return typeAssemblyQualifiedName.substr(0, typeAssemblyQualifiedName.find(','));
}

Kind ParameterValue::GetParameterType(const TypeInfo* componentType) {
  const std::string typeName = ResolvedTypeName();
  Kind kind = ListedKind(typeName);
  const TypeRegistry& registry = TypeRegistry::Get();
  // A registered type outside the table is handled as a plain object reference.
  if (kind == Kind::None && !typeName.empty() && registry.Find(typeName) != nullptr) kind = Kind::Object;
  // Enumerations are recognised by their use: the search climbs from the component's type through
  // its bases, over instance and static operations, until a parameter declared with this name
  // yields a kind. A null componentType skips it.
  for (const TypeInfo* at = componentType; kind == Kind::None && at != nullptr; at = registry.BaseOf(*at))
    for (const auto* list : {&at->methods, &at->staticMethods})
      for (const MethodInfo& method : *list)
        for (const ParameterInfo& parameter : method.parameters)
          if (kind == Kind::None && parameter.typeName == typeName) kind = KindOfEmptyValue(parameter.emptyValue);
  if (kind == Kind::None)
    D::Error("Sequencer", "Unable to find type info for name (" + typeFullname + ") with Assembly Qualified Name (" +
                              typeAssemblyQualifiedName + ")");
  // None is recorded as resolved too, but it is not final: calling this again repeats the whole
  // search.
  _kind = kind;
  _resolved = true;
  return kind;
}

Value ParameterValue::value() const {
  const Kind kind = _resolved ? _kind : ListedKind(ResolvedTypeName());
  switch (kind) {
    case Kind::Int:
    case Kind::Enum: return intValue;
    case Kind::Bool: return boolValue;
    case Kind::Float: return floatValue;
    case Kind::String: return stringValue;
    case Kind::Color: return colorValue;
    // Object kinds leave as Ref<Object> whatever the class of their field, which is the form
    // ObjectOf expects when a value comes back in.
    case Kind::SceneObject: return RefValue(sceneObjectValue.get());
    case Kind::Transform: return RefValue(transformObjectValue.get());
    case Kind::Curve: return std::any(animationCurveObjectValue);
    case Kind::Material: return RefValue(materialValue.get());
    case Kind::Object: return objectValue;
    case Kind::Texture: return RefValue(textureValue.get());
    case Kind::Vector2: return vector2Value;
    case Kind::Vector3: return vector3Value;
    case Kind::TweenParameters: return std::any(tweenParameters);
    case Kind::Bookmark: return RefValue(bookmark.get());
    case Kind::OverrideController: return RefValue(overrideController.get());
    case Kind::None: break;
  }
  return Value{};
}

void ParameterValue::SetValue(const Value& value) {
  const Kind kind = _resolved ? _kind : ListedKind(ResolvedTypeName());
  switch (kind) {
    case Kind::Int:
    // A value that does not convert resets the field to its default here and in the cases below,
    // so the old content never survives a mismatch.
    case Kind::Enum: intValue = FromValue<int>(value).value_or(0); break;
    case Kind::Bool: boolValue = FromValue<bool>(value).value_or(false); break;
    case Kind::Float: floatValue = FromValue<float>(value).value_or(0.0f); break;
    case Kind::String: stringValue = FromValue<std::string>(value).value_or(std::string()); break;
    case Kind::Color: colorValue = FromValue<Color>(value).value_or(Color()); break;
    case Kind::SceneObject: sceneObjectValue = ObjectOf<GameObject>(value); break;
    case Kind::Transform: transformObjectValue = ObjectOf<Transform>(value); break;
    case Kind::Curve: animationCurveObjectValue = FromValue<AnimationCurve>(value).value_or(AnimationCurve()); break;
    case Kind::Material: materialValue = ObjectOf<Material>(value); break;
    case Kind::Object: objectValue = ObjectOf<Object>(value); break;
    case Kind::Texture: textureValue = ObjectOf<Texture>(value); break;
    case Kind::Vector2: vector2Value = FromValue<Vector2>(value).value_or(Vector2()); break;
    case Kind::Vector3: vector3Value = FromValue<Vector3>(value).value_or(Vector3()); break;
    case Kind::TweenParameters:
      tweenParameters = FromValue<TweenParameters>(value).value_or(TweenParameters());
      break;
    case Kind::Bookmark: bookmark = ObjectOf<Bookmark>(value); break;
    case Kind::OverrideController: overrideController = ObjectOf<AnimatorOverrideController>(value); break;
    case Kind::None:
      // An unlisted type not yet resolved: an enumeration keeps its number, an object its handle.
      if (const int* number = std::get_if<int>(&value)) intValue = *number;
      // The kind is still open, so the content is only kept; value() begins to return it once
      // resolution settles on Enum or Object.
      if (std::holds_alternative<Ref<Object>>(value)) objectValue = ObjectOf<Object>(value);
      break;
  }
}

std::string ParameterValue::ToString() const { return "[ObjectValue] " + ValueToText(value()); }

}  // namespace GameLogic
