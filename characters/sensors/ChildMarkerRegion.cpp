/*
 * Keeps a shared list of enabled regions and, in each region, the nav faces whose world positions
 * lie in its box, so a character is matched by face pointer and not by its own position. Enabling
 * lists the region and adds a frame pass, Start collects the faces and picks the destination, and
 * the pass collects the faces again when the transform has changed. The destination is picked in
 * Start alone, so moving the region or its marker later leaves it as it was.
 */
#include "characters/sensors/ChildMarkerRegion.h"

#include <algorithm>

#include "core/logging/D.h"
#include "core/services/FramePassOrder.h"
#include "world/nav/NavService.h"

std::vector<Ref<ChildMarkerRegion>> ChildMarkerRegion::_allRegions;

void ChildMarkerRegion::OnEnable() {
  RegisterRegion(this);
  // After the characters are placed, so a region carried by a mover sees this frame's pose.
  _pass = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::FinalUpdate + 1,
                                          [this] { RefreshIfMoved(); });
}

void ChildMarkerRegion::OnDisable() {
  UnRegisterRegion(this);
  Runtime::Current().RemoveFramePass(_pass);
  _pass = 0;
}

void ChildMarkerRegion::Start() {
  UpdateBoundsAndFaces();
  _destinationFace = nullptr;
  NavService* nav = NavService::Instance();
  if (Transform* marker = childMarker.get(); marker != nullptr && nav != nullptr)
    _destinationFace = nav->GetNavClosestToWorldPoint(marker->position());
}

void ChildMarkerRegion::RegisterRegion(ChildMarkerRegion* region) {
  if (region == nullptr) return;
  // A region registered twice keeps one entry, so a query can't append it twice.
  for (const Ref<ChildMarkerRegion>& known : _allRegions)
    if (known.get() == region) return;
  _allRegions.emplace_back(region);
}

void ChildMarkerRegion::UnRegisterRegion(ChildMarkerRegion* region) {
  std::erase_if(_allRegions, [region](const Ref<ChildMarkerRegion>& known) {
    // Handles that no longer resolve go too, so the list sheds them whenever a region is
    // unregistered.
    return known.get() == nullptr || known.get() == region;
  });
}

void ChildMarkerRegion::GetChildMarkerRegionsForCharacter(const BaseCharacterLocomotion* locomotion,
                                                          std::vector<ChildMarkerRegion*>& regions) {
  for (const Ref<ChildMarkerRegion>& handle : _allRegions)
    if (ChildMarkerRegion* region = handle.get(); region != nullptr && region->IsCharacterInBounds(locomotion))
      regions.push_back(region);
}

bool ChildMarkerRegion::IsCharacterInBounds(const BaseCharacterLocomotion* locomotion) const {
  if (locomotion == nullptr || locomotion->currentFace() == nullptr) return false;
  // Slots past the count can still hold faces from an earlier, larger fill, so the search must end
  // here.
  const auto end = _regionFaces.begin() + _numRegionFaces;
  return std::find(_regionFaces.begin(), end, locomotion->currentFace()) != end;
}

void ChildMarkerRegion::UpdateBoundsAndFaces() {
  _bounds = Bounds(transform()->position(), size);
  // Reset before the service check, so a region without a NavService is empty rather than out of
  // date.
  _numRegionFaces = 0;
  NavService* nav = NavService::Instance();
  if (nav == nullptr) return;
  for (NavFace* face : nav->navFaces) {
    if (face == nullptr || !_bounds.Contains(face->worldPosition)) continue;
    // A 51st face in the box ends the fill, and the first 50 in navFaces order stay in use.
    if (_numRegionFaces == MAX_NUM_FACES) {
      D::Error("Nav", "Registering more than MAX (50) number of faces in ChildMarkerRegion: " + gameObject()->GetName(),
               gameObject());
      return;
    }
    _regionFaces[static_cast<std::size_t>(_numRegionFaces++)] = face;
  }
}

void ChildMarkerRegion::RefreshIfMoved() {
  // The flag belongs to whoever else watches the transform; the region only reads it.
  if (transform()->hasChanged) UpdateBoundsAndFaces();
}
