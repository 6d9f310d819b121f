#pragma once

class Locator;
class NavEdge;
class NavFace;

// One half of a step: a face and one of its edges, walked toward the edge or toward the face.
class LocoHalfStep {
 public:
  // Bookkeeping only: the position along a step never reads it.
  enum class Direction { ToFace = 0, ToEdge = 1 };

  Direction direction = Direction::ToFace;
  NavFace* face = nullptr;
  NavEdge* edge = nullptr;

  void Setup(Direction newDirection, NavFace* newFace, NavEdge* newEdge) {
    direction = newDirection;
    face = newFace;
    edge = newEdge;
  }
  const Locator* fromLocator() const;
  const Locator* toLocator() const;
};
