#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <memory>

#include "core/Prelude.h"
#include "world/nav/NavFace.h"

// Which sides of a world cube are registered with navigation. Scene data has no fixed-size list of bools,
// so the six switches are named; index them in face order (0 top, 1 bottom, 2 left, 3 right, 4 front, 5 back).
struct WorldCubeFaces {
  bool top = true;
  bool bottom = true;
  bool left = true;
  bool right = true;
  bool front = true;
  bool back = true;

  bool operator[](int index) const;
};

BOOST_DESCRIBE_STRUCT(WorldCubeFaces, (), (top, bottom, left, right, front, back))

// A hand-placed unit cube: a flat walkable face on each side, made once when it starts. A moved cube re-poses
// its faces without dirtying them, so navigation sees the move at its next full refresh (a camera move).
class WorldCube : public Component {
 public:
  static constexpr int FACE_COUNT = 6;
  enum FaceIndex { Top = 0, Bottom = 1, Left = 2, Right = 3, Front = 4, Back = 5 };

  WorldCubeFaces enabledFaces;

  void Start() override;
  void Update() override;

  void UpdateNavFacePositionsAndRotations();
  // None before the cube has started.
  NavFace* navFace(int index) const;

 private:
  // Faces are never unregistered by the cube; they leave navigation when they are destroyed with it.
  std::array<std::unique_ptr<NavFace>, FACE_COUNT> _navFaces;
};

BOOST_DESCRIBE_STRUCT(WorldCube, (), (enabledFaces))
