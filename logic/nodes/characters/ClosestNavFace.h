#pragma once

#include "core/Prelude.h"

class NavFace;

namespace GameLogic {

// The face registered with the scene's navigation whose world position is nearest the point; on equal
// distance the later registered face wins. None without navigation or faces.
NavFace* ClosestRegisteredNavFace(const Vector3& point);

}  // namespace GameLogic
