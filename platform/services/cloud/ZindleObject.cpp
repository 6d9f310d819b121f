/*
 * Ties an object's lifetime to the manager: construction registers it for replies and updates as
 * its flags ask, and destruction takes it out of both. Between the two, the manager's frame call
 * runs the object's update hook and its time-out countdown.
 */
#include "platform/services/cloud/ZindleObject.h"

#include "platform/services/cloud/ZindleObjectManager.h"

namespace Quarn {

namespace {
std::uint64_t NextObjectId() {
  static std::uint64_t counter = 0;
  if (++counter == 0) counter = 1;  // a wrapped counter restarts at 1: 0 names no object
  return counter;
}
}  // namespace

ZindleObject::ZindleObject(std::string fullTypeName) : ZindleObject(std::move(fullTypeName), true, false) {}

ZindleObject::ZindleObject(std::string fullTypeName, bool reflectible, bool acceptUpdates)
    : _fullTypeName(std::move(fullTypeName)), _reflectible(reflectible), _acceptUpdates(acceptUpdates) {
  init();
}

ZindleObject::~ZindleObject() {
  // Both calls suit objects that never registered: their id is 0, which is never handed out, so
  // RemoveObject finds no entry and returns.
  ZindleObjectManager::RemoveAcceptUpdatedObject(this);
  ZindleObjectManager::RemoveObject(this);
}

void ZindleObject::init() {
  if (_reflectible) {
    _objectId = NextObjectId();
    ZindleObjectManager::AddObject(this);
  }
  if (_acceptUpdates) ZindleObjectManager::AddAcceptUpdatedObject(this);
}

void ZindleObject::Update(float frameTime) {
  OnUpdate(frameTime);
  // Fires once per arming: 0.05 left and a 0.1 frame give -0.05, and the countdown then rests
  // until it is set above 0 again. A time-out armed in OnUpdate already loses this frame's time.
  if (UpdateTimeLeft > 0.0f) {
    UpdateTimeLeft -= frameTime;
    if (UpdateTimeLeft <= 0.0f) OnTimeOut();
  }
}

std::uint32_t QuarnCommon::MsgSeq() {
  static std::uint32_t seq = 1;
  seq += 2;
  return seq;
}

}  // namespace Quarn
