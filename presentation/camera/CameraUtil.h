#pragma once

#include "core/Prelude.h"
#include "engine/render/Camera.h"

// Finding the level camera and the transform that moves it, and pixel / camera-space conversions.
class CameraUtil {
 public:
  // The current camera of the camera service and its rig's root; else the rig's first camera and its movement
  // target; else the main camera and its own transform. Either may be none.
  static void GetCameraAndCameraTransform(Camera*& camera, Transform*& cameraTransform);
  static Camera* GetCamera();
  static Transform* GetCameraTransform();
  // World units per screen pixel: 2 x orthographic size / pixel height; 0 without a camera.
  static float GetPixelToWorldUnitsConversionFactor();
  // A pixel (y down from the top) of the main camera to camera space (y up from the screen centre).
  static Vector2 PixelSpaceToCameraSpace(const Vector2& pixelSpace);
  // Camera-space x, y to viewport fractions of the main camera.
  static Vector2 CameraSpaceToViewportSpace(const Vector2& camSpace);
  static Vector2 AddPixelsToNormalizedScreenCoordinate(const Camera& camera, const Vector2& viewport,
                                                       const Vector2& pixels);
  // As above with the world units turned into pixels first.
  static Vector2 AddWorldUnitsToViewportPosition(const Vector2& viewport, const Camera& camera,
                                                 const Vector2& additionalUnits);
};
