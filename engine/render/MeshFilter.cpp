#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
  if (OwnsMesh()) return _owned.get();
  std::unique_ptr<Mesh> copy;
  if (const Mesh* shared = sharedMesh.get()) {
    copy = std::make_unique<Mesh>(*shared);
    copy->name = shared->name + " Instance";
  } else {
    copy = std::make_unique<Mesh>();
  }
  return SetMesh(std::move(copy));
}

Mesh* MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh) {
  // The old own mesh dies here: handles to it read as none from now on.
  _owned = std::move(mesh);
  sharedMesh = _owned.get();
  return _owned.get();
}

}  // namespace engine
