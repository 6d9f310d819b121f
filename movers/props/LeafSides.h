#pragma once

#include <vector>

#include "core/Prelude.h"

class LeafGrowthBehaviour;

// How far a turn is from its half turn: 1 at 0 and 360 degrees, 0 at 180.
float HalfTurnProgress(float angle);

// Side A's leaves take their desired scale times the progress of the turn, side B's times the rest of it.
void ScaleLeafSides(const std::vector<Ref<LeafGrowthBehaviour>>& sideA,
                    const std::vector<Ref<LeafGrowthBehaviour>>& sideB, float angle);
