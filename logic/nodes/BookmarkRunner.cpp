/*
 * Passes the bookmark to the sequencer service, or does nothing when Instance gives none.
 */
#include "logic/nodes/BookmarkRunner.h"

#include "logic/SequencerService.h"

namespace GameLogic {

void BookmarkRunner::RunBookmark() {
  if (auto* service = SequencerService::Instance()) service->PlayFromBookmark(bookmark.get());
}

}  // namespace GameLogic
