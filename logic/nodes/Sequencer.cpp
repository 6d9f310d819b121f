/*
 * Initialises a graph's nodes and searches them by name, for invalid data or for a bookmark
 * upstream. Both bookmark searches climb through the first noodle of the first input socket, so
 * they do not see other incoming branches.
 */
#include "logic/nodes/Sequencer.h"

#include <unordered_set>

#include "logic/nodes/Bookmark.h"
#include "logic/nodes/Socket.h"

namespace GameLogic {

void Sequencer::InitNodes() {
  // The size is read again each turn, so the loop stays valid if an OnInit adds nodes to the list.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (Node* node = nodes[i].get()) node->OnInit();
}

Node* Sequencer::GetNode(const std::string& nodeName) const {
  for (const Ref<Node>& ref : nodes)
    if (ref.get() != nullptr && ref->name == nodeName) return ref.get();
  return nullptr;
}

namespace {
Node* Upstream(Node* node) {
  Socket* input = node->firstInputSocket();
  if (input == nullptr) return nullptr;
  Noodle* noodle = input->firstNoodle();
  return noodle ? noodle->outputNode() : nullptr;
}
}  // namespace

Bookmark* Sequencer::GetFirstBookmarkForNode(Node* node) const {
  std::unordered_set<Node*> passed;
  Node* at = node;
  // The insert fails on a node met before, so a loop without a bookmark ends in null instead of
  // running forever.
  while (at != nullptr && passed.insert(at).second) {
    Node* up = Upstream(at);
    // With nothing upstream, the node reached is the answer only if it is itself a bookmark.
    if (up == nullptr) return dynamic_cast<Bookmark*>(at);
    if (auto* bookmark = dynamic_cast<Bookmark*>(up)) return bookmark;
    at = up;
  }
  return nullptr;
}

Bookmark* Sequencer::GetTopMostBookmarkForNode(Node* node) const {
  std::unordered_set<Node*> passed;
  Bookmark* last = nullptr;
  Node* at = node;
  while (at != nullptr && passed.insert(at).second) {
    if (auto* bookmark = dynamic_cast<Bookmark*>(at); bookmark != nullptr && at != node) last = bookmark;
    Node* up = Upstream(at);
    if (up == nullptr) {
      // For bookmarks A and B in a chain A, B, task, the task gives A here, but B from
      // GetFirstBookmarkForNode.
      if (auto* top = dynamic_cast<Bookmark*>(at)) return top;
      return last;
    }
    at = up;
  }
  return last;
}

bool Sequencer::hasInvalidNodes() const {
  for (const Ref<Node>& ref : nodes)
    if (ref.get() != nullptr && ref->hasInvalidData) return true;
  return false;
}

void Sequencer::FixMergedSequencers() {
  for (Sequencer* sequencer : FindObjectsOfType<Sequencer>()) sequencer->InitNodes();
}

}  // namespace GameLogic
