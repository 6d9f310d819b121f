/*
 * Gathers the task nodes downstream of a bookmark and tells whether they have finished. OnInit
 * stores the walk's result in _childNodes, and HasFinishedPlaying reads that stored list, so
 * before OnInit it finds nothing and returns true.
 */
#include "logic/nodes/Bookmark.h"

#include "logic/nodes/Socket.h"

namespace GameLogic {

void Bookmark::OnInit() {
  if (name.empty()) name = defaultBookmarkName;
  _childNodes = ReachableNodes();
}

std::vector<Ref<TaskNode>> Bookmark::ReachableNodes() const {
  std::vector<Ref<TaskNode>> reached;
  Socket* output = firstOutputSocket();
  if (output == nullptr) return reached;
  for (Socket* socket : output->GetOtherConnectedSockets()) Walk(socket->parent.get(), reached);
  return reached;
}

// A node already listed is not entered again, which ends loops in the graph. A node that is no
// TaskNode also hides whatever lies behind it.
void Bookmark::Walk(Node* node, std::vector<Ref<TaskNode>>& into) const {
  if (node == nullptr || node == this) return;
  auto* task = dynamic_cast<TaskNode*>(node);
  if (task == nullptr) return;
  for (const Ref<TaskNode>& seen : into)
    if (seen.get() == task) return;
  into.emplace_back(task);
  if (const std::vector<Ref<Node>>* children = node->GetChildNodes()) {
    // Copy the handles: the walk is recursive and the socket's list must not move under it.
    std::vector<Ref<Node>> next = *children;
    for (const Ref<Node>& child : next) Walk(child.get(), into);
  }
}

bool Bookmark::HasFinishedPlaying() const {
  for (const Ref<TaskNode>& ref : _childNodes) {
    const TaskNode* node = ref.get();
    if (node == nullptr || node == this) continue;
    // List order decides: Finish, Stop, Running gives true, while Finish, Running, Stop gives
    // false.
    if (node->status == Status::Stop) return true;
    if (!node->hasFinished()) return false;
  }
  return true;
}

}  // namespace GameLogic
