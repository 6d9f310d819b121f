#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"
#include "movers/props/PropInputs.h"

// A row of blocks that each turn about their own centre exactly as the driving block turns.
class SausageBlock : public Component {
 public:
  Ref<Transform> driverBlock;
  Ref<Transform> blocks;  // parent of the row
  std::vector<Ref<Transform>> _children;

  void Start() override;
  void Update() override;

 private:
  MissingInput _missing;
};

// A row whose blocks turn in steps from the start driver's rotation toward the end driver's.
class DoubleEndedSausageBlock : public Component {
 public:
  Ref<Transform> startDriver;
  Ref<Transform> endDriver;
  std::vector<Ref<Transform>> blocks;
  std::vector<Ref<Transform>> _children;

  void Start() override;
  void Update() override;

 private:
  MissingInput _missing;
};

// Puts the block under a new pivot of the owner's at the block's world pose, so the block can turn in place.
void PutUnderPivot(Component& owner, Transform& block);

BOOST_DESCRIBE_STRUCT(SausageBlock, (), (driverBlock, blocks))
BOOST_DESCRIBE_STRUCT(DoubleEndedSausageBlock, (), (startDriver, endDriver, blocks))
