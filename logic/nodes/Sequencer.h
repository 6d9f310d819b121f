#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "logic/nodes/Node.h"

namespace GameLogic {

class Bookmark;

// Holds the nodes of one graph; initialises them when it starts.
class Sequencer : public StaticIDBehaviour {
 public:
  static constexpr Vector2 center{-2000.0f, -2000.0f};

  Vector2 position{-4000.0f, -4000.0f};
  float zoomScale = 1.0f;
  std::vector<Ref<Node>> nodes;
  bool editerFollowSockets = true;
  bool hideComponents = true;

  void Start() override { InitNodes(); }
  // OnInit of every node, in list order.
  void InitNodes();

  Node* GetNode(const std::string& nodeName) const;
  Bookmark* GetFirstBookmarkForNode(Node* node) const;
  Bookmark* GetTopMostBookmarkForNode(Node* node) const;
  bool hasInvalidNodes() const;
  static void FixMergedSequencers();
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(Sequencer, (), (position, zoomScale, nodes, editerFollowSockets, hideComponents))
}  // namespace GameLogic
