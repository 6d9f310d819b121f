/*
 * Plays the stored bookmark on a tap; without `repeat`, the first tap uses it up, service or none.
 */
#include "logic/BookmarkTouchDriver.h"

#include "logic/SequencerService.h"

namespace GameLogic {

void BookmarkTouchDriver::OnTap(GameTouch& touch) {
  (void)touch;
  if (readyToPlay) {
    if (auto* service = SequencerService::Instance()) service->PlayFromBookmark(bookmarkToPlay.get());
    readyToPlay = false;
  }
  if (repeat) readyToPlay = true;
}

}  // namespace GameLogic
