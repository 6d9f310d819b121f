#pragma once

// Order of the game's passes after all per-frame updates.
namespace FramePassOrder {
inline constexpr int NavLatePass = 0;
inline constexpr int LocomotionPlacement = 10;
// A moved totem's carried faces, before the relink.
inline constexpr int TotemFaces = 15;
// The totem's door follows the totem's rest.
inline constexpr int TotemDoor = 16;
inline constexpr int FinalUpdate = 20;
// The camera's shake, then the audio listener that follows the shaken camera.
inline constexpr int CameraShake = 30;
inline constexpr int CameraListener = 40;
}  // namespace FramePassOrder
