/*
 * Hands a bookmark to the sequencer service, then either finishes at once or keeps running until
 * Tick sees that the bookmark is done.
 */
#include "logic/nodes/general/PlayBookmark.h"

#include "logic/SequencerService.h"
#include "logic/nodes/Sequencer.h"

namespace GameLogic {

void PlayBookmark::OnExecute() {
  Bookmark* target = bookmark.get();
  if (target == nullptr) {
    D::Error("Sequencer", "PlayBookmark has no bookmark", gameObject());
    status = Status::Error;
    return;
  }
  const Sequencer* graph = target->sequencer.get();
  // A bookmark without a graph still goes to the service; only an inactive graph skips it, and
  // then the node finishes without waiting.
  if (graph == nullptr || graph->gameObject()->activeInHierarchy()) {
    SequencerService* sequencer = SequencerService::Instance();  // logs when the scene has none
    if (sequencer == nullptr) {
      status = Status::Error;
      return;
    }
    sequencer->PlayFromBookmark(target);
    if (wait) return;
  }
  Finish();
}

void PlayBookmark::Tick() {
  const Bookmark* target = bookmark.get();
  // A bookmark destroyed during the wait ends it, or the script would hang here.
  if (target == nullptr || target->HasFinishedPlaying()) Finish();
}

void PlayBookmark::FastForwardExecute() {
  OnExecute();
  Finish();
}

std::string PlayBookmark::info() const {
  const Bookmark* target = bookmark.get();
  const Sequencer* graph = target != nullptr ? target->sequencer.get() : nullptr;
  if (graph == nullptr) return "Play Bookmark";
  return graph->GetName() + "." + target->name;
}

}  // namespace GameLogic
