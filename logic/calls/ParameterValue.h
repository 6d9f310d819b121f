#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/reflect/Value.h"
#include "engine/render/Texture.h"
#include "logic/tweens/TweenParameters.h"

namespace engine {
struct TypeInfo;
struct ParameterInfo;
}  // namespace engine

namespace GameLogic {

class Bookmark;

// One typed argument of a stored call. The stored type name picks the one meaningful value field.
struct ParameterValue {
  // Which value field a stored type name selects.
  enum class Kind {
    None,
    Int,
    Bool,
    Float,
    String,
    Color,
    SceneObject,
    Transform,
    Curve,
    Material,
    Object,
    Texture,
    Vector2,
    Vector3,
    TweenParameters,
    Bookmark,
    OverrideController,
    Enum,  // kept as its numeric value in intValue
  };

  std::string typeFullname;               // the registry's name of the parameter type ("int", "Vector3", ...)
  std::string typeAssemblyQualifiedName;  // the same name qualified with its module, or empty
  std::string _variableName;              // the parameter's name (stored under this key)
  int intValue = 0;
  bool boolValue = false;
  float floatValue = 0.0f;
  std::string stringValue;
  Color colorValue;
  Ref<GameObject> sceneObjectValue;
  Ref<Transform> transformObjectValue;
  AnimationCurve animationCurveObjectValue;
  Ref<Material> materialValue;
  Ref<Object> objectValue;
  Ref<Texture> textureValue;
  Vector2 vector2Value;
  Vector3 vector3Value;
  TweenParameters tweenParameters;
  Ref<Bookmark> bookmark;
  Ref<AnimatorOverrideController> overrideController;

  ParameterValue() = default;
  // An entry for an operation's parameter, holding its declared default (or its kind's empty value).
  explicit ParameterValue(const ParameterInfo& parameter);

  const std::string& name() const { return _variableName; }

  // The kind of a listed type name; None for any other name.
  static Kind ListedKind(std::string_view typeName);
  // Resolves the stored type name: a listed kind, a registered object type, or the type of a parameter of an
  // operation of componentType (which is how enumerations are known). Logs and gives None when nothing fits.
  Kind GetParameterType(const TypeInfo* componentType);
  // The name resolution went by: the qualified name without its module when there is one.
  std::string ResolvedTypeName() const;

  // The meaningful field as a type-erased value; none before the kind is resolved or for an unknown kind.
  Value value() const;
  void SetValue(const Value& value);
  std::string ToString() const;

  Kind kind() const { return _kind; }

 private:
  Kind _kind = Kind::None;
  bool _resolved = false;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(ParameterValue, (),
                      (typeFullname, typeAssemblyQualifiedName, _variableName, intValue, boolValue, floatValue,
                       stringValue, colorValue, sceneObjectValue, transformObjectValue, animationCurveObjectValue,
                       materialValue, objectValue, textureValue, vector2Value, vector3Value, tweenParameters,
                       bookmark, overrideController))
}  // namespace GameLogic
