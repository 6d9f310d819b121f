#include "presentation/audio/AudioEventLinkMap.h"

std::vector<AudioEventLink*> AudioEventLinkMap::GetEventLinksUpToScene(const std::string& scenePath) const {
  std::vector<AudioEventLink*> links;
  for (const Ref<AudioEventLink>& link : eventLinks) {
    AudioEventLink* live = link.get();
    if (live == nullptr) continue;  // a link asset that did not load plays no part
    if (live->scene == scenePath) break;
    links.push_back(live);
  }
  return links;
}
