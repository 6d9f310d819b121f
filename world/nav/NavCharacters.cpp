/*
 * Keeps one process-wide list of character handles, appended to on registration and purged of dead
 * handles on each unregister and read. A character registered twice is listed twice, and one
 * unregister removes both entries.
 */
#include "world/nav/NavCharacters.h"

namespace {

std::vector<Ref<BaseCharacterLocomotion>>& Entries() {
  static std::vector<Ref<BaseCharacterLocomotion>> entries;
  return entries;
}

}  // namespace

void NavCharacters::Register(Ref<BaseCharacterLocomotion> character) { Entries().push_back(std::move(character)); }

void NavCharacters::Unregister(const BaseCharacterLocomotion* character) {
  std::erase_if(Entries(), [character](const Ref<BaseCharacterLocomotion>& entry) {
    return entry.get() == nullptr || entry.get() == character;
  });
}

const std::vector<Ref<BaseCharacterLocomotion>>& NavCharacters::All() {
  auto& entries = Entries();
  std::erase_if(entries, [](const Ref<BaseCharacterLocomotion>& entry) { return entry.get() == nullptr; });
  // This is the live list, not a copy: registering or unregistering during a loop over it can
  // invalidate the iterators.
  return entries;
}
