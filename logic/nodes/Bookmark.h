#pragma once

#include <vector>

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// A named entry node: scripts start by playing one.
class Bookmark : public TaskNode {
 public:
  static constexpr const char* defaultBookmarkName = "Bookmark";

  Color backgroundColor{0.14f, 0.14f, 0.14f, 1.0f};

  // Builds the list of every node reachable downstream, depth first, each once.
  void OnInit() override;
  std::string icon() const override { return "\u2691"; }
  void OnExecute() override { Finish(); }
  void FastForwardExecute() override { OnExecute(); }

  const std::vector<Ref<TaskNode>>& childNodes() const { return _childNodes; }
  // The same list walked now, for readers that may come before the graph has initialised.
  std::vector<Ref<TaskNode>> ReachableNodes() const;
  // False at the first unfinished reachable node; true at a stopped one met before any unfinished one,
  // and when every one has finished.
  bool HasFinishedPlaying() const;

 private:
  void Walk(Node* node, std::vector<Ref<TaskNode>>& into) const;
  std::vector<Ref<TaskNode>> _childNodes;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(Bookmark, (), (backgroundColor))
}  // namespace GameLogic
