#pragma once

#include "world/nav/WorldBase.h"

// A hand-placed face whose edges are its child NavEdgeHolders.
class NavFaceHolder : public WorldBase {
 public:
  bool offScreen = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Copies the holder's world pose into its face and dirties it.
  void SetHolderFacePositionRotation();

 private:
  void CreateFace();
};

BOOST_DESCRIBE_STRUCT(NavFaceHolder, (WorldBase), (offScreen))
