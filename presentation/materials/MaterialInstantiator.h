#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Material.h"

// Keeps material copies alive as long as the object that carries it, so copies live as long as their scene.
class MaterialCopies : public Component {
 public:
  Material* Keep(std::unique_ptr<Material> material);

 private:
  std::vector<std::unique_ptr<Material>> _copies;
};

// Gives the renderers below its object one shared copy of a material when it wakes, so what is written
// into the copy shows on this object alone.
class MaterialInstantiator : public Component {
 public:
  Ref<Material> materialToSearchFor;
  Ref<Material> instantiatedMaterial;  // the copy; none when there was no material to copy

  void Awake() override;

  // A copy of material named "<name>_MaterialInstantiator", put in place of it in every material slot of
  // every renderer below root. None when either is none.
  static Material* InstantiateMaterial(Transform* root, Material* material);
};

BOOST_DESCRIBE_STRUCT(MaterialCopies, (), ())
BOOST_DESCRIBE_STRUCT(MaterialInstantiator, (), (materialToSearchFor))
