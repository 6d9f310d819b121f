#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <vector>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/Prelude.h"

// A box of faces that tells a separated child where to go: to the face nearest its marker. Enabled
// regions are listed in the order they were enabled; a moved region takes its faces anew after all
// per-frame updates.
class ChildMarkerRegion : public Component {
 public:
  static constexpr int MAX_NUM_FACES = 50;

  Vector3 size{1.0f, 1.0f, 1.0f};
  Ref<Transform> childMarker;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Appends every enabled region the character stands in, in the order they were enabled.
  static void GetChildMarkerRegionsForCharacter(const BaseCharacterLocomotion* locomotion,
                                                std::vector<ChildMarkerRegion*>& regions);
  static void RegisterRegion(ChildMarkerRegion* region);
  static void UnRegisterRegion(ChildMarkerRegion* region);
  static const std::vector<Ref<ChildMarkerRegion>>& allRegions() { return _allRegions; }

  bool IsCharacterInBounds(const BaseCharacterLocomotion* locomotion) const;
  NavFace* GetFaceWhereChildShouldMove() const { return _destinationFace; }
  int numRegionFaces() const { return _numRegionFaces; }

 private:
  void UpdateBoundsAndFaces();
  void RefreshIfMoved();

  Bounds _bounds;
  NavFace* _destinationFace = nullptr;
  std::array<NavFace*, MAX_NUM_FACES> _regionFaces{};
  int _numRegionFaces = 0;
  int _pass = 0;

  static std::vector<Ref<ChildMarkerRegion>> _allRegions;
};

BOOST_DESCRIBE_STRUCT(ChildMarkerRegion, (), (size, childMarker))
