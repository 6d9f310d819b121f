#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "world/nav/NavEdge.h"

class NavFaceHolder;

// One edge of the parent NavFaceHolder's face, posed by this transform's local position and rotation.
class NavEdgeHolder : public Component {
 public:
  bool isClosedEdge = true;

  // Makes the edge on the parent holder's face; none (logged) when the parent carries no face holder.
  // The face takes ownership of what this returns.
  std::unique_ptr<NavEdge> Init();
  NavEdge* navEdge() const { return _navEdge; }

 private:
  NavEdge* _navEdge = nullptr;  // owned by the parent's face, which outlives this child
};

BOOST_DESCRIBE_STRUCT(NavEdgeHolder, (), (isClosedEdge))
