#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderGeometry.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of everything the camera draws. Material slot i draws the renderer's geometry slot i (a mesh's
// sub-mesh i); a slot without a material draws with the renderer's fallback material.
class Renderer : public Component {
 public:
  std::vector<Ref<Material>> sharedMaterials;
  // Among transparent renderers of one queue, lower orders draw first (further back).
  int sortingOrder = 0;

  // The first shared material, or none.
  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* material);
  void SetSharedMaterials(const std::vector<Material*>& materials);

  // This renderer's own copy of its first material, made on first use (named "<shared name> (Instance)") and
  // put in place of the shared one. Without any material, a copy of the fallback material is made (logged).
  Material* material();
  // Own copies of every slot.
  std::vector<Material*> materials();
  // Whether the material is a copy this renderer owns.
  bool IsOwnMaterial(const Material* material) const;

  // Overrides for this renderer only; an empty block removes them.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
  // Fills block with this renderer's overrides (clearing it first).
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }
  bool HasPropertyBlock() const { return !_block.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return _block; }

  // World-space box of what it draws.
  virtual Bounds bounds() const = 0;
  // How many geometry slots it draws (one per material slot when it has more).
  virtual int geometryCount() const { return 1; }
  // The triangles of one slot; false when there is nothing to draw.
  virtual bool GetGeometry(int slot, const RenderView& view, RenderGeometry& out) = 0;
  // The same three for one frame's drawing, which changes no renderer: FrameBounds hands out in `mesh` what the
  // other two would look up again (a mesh renderer's mesh), so a frame looks it up once.
  virtual Bounds FrameBounds(const Mesh*& mesh) const {
    mesh = nullptr;
    return bounds();
  }
  virtual int FrameGeometryCount(const Mesh* /*mesh*/) const { return geometryCount(); }
  virtual bool GetFrameGeometry(int slot, const RenderView& view, const Mesh* /*mesh*/, RenderGeometry& out) {
    return GetGeometry(slot, view, out);
  }
  // What a slot without a material draws with.
  virtual const Material& fallbackMaterial() const;
  // Whether drawing a slot without a material is an error worth logging (meshes: yes; sprites, lines: no).
  virtual bool needsMaterial() const { return true; }

  // Enabled renderers on active objects (handles: dead ones read as none), in enabling order.
  static const std::vector<Ref<Renderer>>& enabledRenderers();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Set once the missing-material error was logged, so a frame loop does not repeat it.
  bool reportedMissingMaterial = false;

 private:
  Material* OwnCopyOf(int slot);

  std::vector<std::unique_ptr<Material>> _ownMaterials;
  MaterialPropertyBlock _block;
};

}  // namespace engine
