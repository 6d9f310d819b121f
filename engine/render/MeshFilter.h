#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws: a shared one (an asset or another filter's) by handle, or
// one it owns.
class MeshFilter final : public Component {
 public:
  Ref<Mesh> sharedMesh;

  // This filter's own mesh: made on first use as a copy of the shared mesh (named "<name> Instance"), or empty
  // without one, and put in place of the shared mesh.
  Mesh* mesh();
  // Takes ownership of a mesh built at run time and makes it the shared mesh.
  Mesh* SetMesh(std::unique_ptr<Mesh> mesh);
  void SetSharedMesh(Mesh* mesh) { sharedMesh = mesh; }
  bool OwnsMesh() const { return _owned && sharedMesh.get() == _owned.get(); }

 private:
  std::unique_ptr<Mesh> _owned;
};

}  // namespace engine
