#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "engine/render/Material.h"

// The value a plane property gets when it should cut nothing: a plane far below everything, facing up.
inline const Vector4 HIDDEN_CLIPPING_PLANE(0.0f, 1.0f, 0.0f, -1000.0f);

// Keeps a clipping plane of its materials on its object: the plane through the object's position facing
// its up direction, (normal, normal . position). The shader keeps what lies on the normal's side.
class ShaderClippingPlane : public Component {
 public:
  enum class ClippingPlane { Plane1 = 0, Plane2 = 1 };  // write "_Plane0" and "_Plane1"
  BOOST_DESCRIBE_NESTED_ENUM(ClippingPlane, Plane1, Plane2)

  ClippingPlane clippingPlane = ClippingPlane::Plane1;
  bool hideOtherPlane = true;
  std::vector<Ref<Material>> materials;  // shared

  void Update() override;

 private:
  bool _written = false;
  Vector3 _normal;
  float _offset = 0.0f;
};

BOOST_DESCRIBE_STRUCT(ShaderClippingPlane, (), (clippingPlane, hideOtherPlane, materials))
