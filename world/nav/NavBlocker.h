#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

class NavFace;
class NavEdge;

// Kinds of nav blocker; each consumer consults only the kinds that concern it.
enum class NavBlockerType { Normal = 1, Crow = 2, Totem = 4 };

inline bool HasBlockerKind(int mask, NavBlockerType kind) { return (mask & static_cast<int>(kind)) != 0; }

// Forbids connections the camera-space linking would otherwise make. The base blocks nothing.
class NavBlocker : public Component {
 public:
  int type = 7;  // a set of NavBlockerType bits

  virtual bool IsBlockingConnection(const NavFace& face1, const NavFace& face2);
  virtual bool IsBlockingConnection(const NavEdge& edgeA, const NavEdge& edgeB);
};

BOOST_DESCRIBE_STRUCT(NavBlocker, (), (type))
