#include "logic/nodes/Bookmark.h"

#include "logic/nodes/Socket.h"

namespace GameLogic {

void Bookmark::OnInit() {
  if (name.empty()) name = defaultBookmarkName;
  _childNodes.clear();
  Socket* output = firstOutputSocket();
  if (output == nullptr) return;
  for (Socket* socket : output->GetOtherConnectedSockets()) Walk(socket->parent.get());
}

void Bookmark::Walk(Node* node) {
  if (node == nullptr || node == this) return;
  auto* task = dynamic_cast<TaskNode*>(node);
  if (task == nullptr) return;
  for (const Ref<TaskNode>& seen : _childNodes)
    if (seen.get() == task) return;
  _childNodes.emplace_back(task);
  if (const std::vector<Ref<Node>>* children = node->GetChildNodes()) {
    // Copy the handles: the walk is recursive and the socket's list must not move under it.
    std::vector<Ref<Node>> next = *children;
    for (const Ref<Node>& child : next) Walk(child.get());
  }
}

bool Bookmark::HasFinishedPlaying() const {
  for (const Ref<TaskNode>& ref : _childNodes) {
    const TaskNode* node = ref.get();
    if (node == nullptr || node == this) continue;
    if (node->status == Status::Stop) return true;
    if (!node->hasFinished()) return false;
  }
  return true;
}

}  // namespace GameLogic
