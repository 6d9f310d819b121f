#pragma once

#include <bit>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// Render targets hold pixels as 32-bit words with the bytes of a Color32 (r, g, b, a in memory order). Words,
// unlike byte structs, cannot alias the rasteriser's other state, which keeps its loops in registers.
inline std::uint32_t PackPixel(const Color32& c) { return std::bit_cast<std::uint32_t>(c); }
inline Color32 UnpackPixel(std::uint32_t word) { return std::bit_cast<Color32>(word); }

static_assert(sizeof(Color32) == sizeof(std::uint32_t));

}  // namespace engine
