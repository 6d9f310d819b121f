#pragma once

// Order of the game's passes after all per-frame updates.
namespace FramePassOrder {
inline constexpr int NavLatePass = 0;
inline constexpr int LocomotionPlacement = 10;
inline constexpr int FinalUpdate = 20;
}  // namespace FramePassOrder
