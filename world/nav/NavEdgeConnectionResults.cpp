/*
 * Decides whether a tested pair of edges may link, from flags filled in beforehand. Reset turns
 * every flag off, and since closeness on screen is the first thing IsConnectionValid asks for, a
 * reset record reads as invalid.
 */
#include "world/nav/NavEdgeConnectionResults.h"

// Leaves position alone, so a pooled record keeps its slot.
void NavEdgeConnectionResults::Reset() {
  closeInCameraSpace = closeInWorldSpace = upsOpposed = forwardsOpposed = forwardsOrthogonal = false;
  midsOpposed = midsIdentical = closerEdgeIsOpen = closerEdgeFwdCameraFacing = closerEdgeUpCameraFacing = false;
}

bool NavEdgeConnectionResults::IsConnectionValid() const {
  if (!closeInCameraSpace || upsOpposed) return false;
  // A closed edge that looks toward the camera links only to an edge that really touches it in the world.
  const bool open = closeInWorldSpace || !closerEdgeFwdCameraFacing || closerEdgeIsOpen;
  if (IsConnectionFacing() && open) return true;
  // Reached also by a facing pair that failed the open test; a corner has its own camera condition
  // and ignores open.
  if (IsConnectionConvex() && closerEdgeUpCameraFacing) return true;
  // An inner corner counts only while the nearer edge looks away from the camera.
  return IsConnectionConcave() && !closerEdgeFwdCameraFacing;
}

std::string NavEdgeConnectionResults::ToString() const {
  auto line = [](const char* name, bool value) { return std::string(name) + ": " + (value ? "true" : "false") + "\n"; };
  return line("closeInCameraSpace", closeInCameraSpace) + line("closeInWorldSpace", closeInWorldSpace) +
         line("upsOpposed", upsOpposed) + line("forwardsOpposed", forwardsOpposed) +
         line("forwardsOrthogonal", forwardsOrthogonal) + line("midsOpposed", midsOpposed) +
         line("midsIdentical", midsIdentical) + line("closerEdgeIsOpen", closerEdgeIsOpen) +
         line("closerEdgeFwdCameraFacing", closerEdgeFwdCameraFacing) +
         line("closerEdgeUpCameraFacing", closerEdgeUpCameraFacing);
}
