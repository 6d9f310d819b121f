#include "logic/triggers/CumulativeTrigger_DEPRECATED.h"

#include "core/RunFlags.h"
#include "logic/SequencerService.h"

namespace GameLogic {

void CumulativeTrigger_DEPRECATED::IncrementTrigger() {
  ++_triggerCount;
  // A replay reaches the end state at once, whatever the count it had.
  if (RunFlags::FASTFORWARD)
    _triggerCount = triggerCountLimit;
  else if (_triggerCount != triggerCountLimit)
    return;
  if (SequencerService* service = SequencerService::Instance()) service->PlayFromBookmark(bookmark.get());
}

}  // namespace GameLogic
