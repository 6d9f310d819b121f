#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/water/WaterSection.h"

class WaterSource;

// A water section whose falling sheet (the tile) hangs from the fall's origin down to whatever its source's
// water reaches. It fills while its source flows, once every parent fall is at least half full.
class WaterFall : public WaterSection {
 public:
  float maxHeight = 20.0f;
  bool doNotScale = false;
  Ref<GameObject> tile;  // carries the sheet's mesh renderer
  std::vector<Ref<WaterFall>> parentWaterFall;

  // The tile's local scale y becomes h and its local y -h / 2, so the sheet hangs down from the origin.
  void ScaleHeight(float h);
  WaterSource* source() const { return _waterSource.get(); }

  void Start() override;
  void Update() override;

 private:
  Ref<WaterSource> _waterSource;
  Ref<MeshRenderer> _tileRenderer;
  Ref<ParticleSystem> _particles;
};

BOOST_DESCRIBE_STRUCT(WaterFall, (WaterSection), (maxHeight, doNotScale, tile, parentWaterFall))
