#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "core/services/Service.h"
#include "engine/render/Camera.h"

// The scene's camera service: which camera renders the level now, the authored table of supported screen
// aspect ratios, and the orthographic size that shows an entry's number of blocks across the screen.
class CameraService : public Service<CameraService> {
 public:
  // World units across one block: the diagonal of a unit cube face seen edge-on.
  static constexpr float BLOCK_WIDTH = 1.4142135f;
  // A screen within this of an entry's aspect ratio takes that entry at once.
  static constexpr float ASPECT_MATCH = 0.05f;

  struct AspectRatioInfo {
    enum class ZoomLevels {
      Default = 0,
      Plinth = 1,
      Close = 2,
      MediumClose = 3,
      Wide = 4,
      LevelSelectWide = 5,
      TitleScreenZoom = 6,
      RotatorsTutWelcomeChild = 7,
    };

    // All zero until a sizing copies an entry in.
    std::string name;
    Color color;
    float aspectRatio = 0.0f;  // screen width / height
    float numHorizontalBlocks = 0.0f;
    float closeZoom = 0.0f;
    float mediumCloseZoom = 0.0f;
    float plinthZoom = 0.0f;
    float wideZoom = 0.0f;
    float levelSelectWideZoom = 0.0f;
    float titleScreenZoom = 0.0f;
    float rotatorsTutWelcomeChildZoom = 0.0f;

    // The default orthographic size of this entry.
    float GetCameraSize() const;
    // The factor that multiplies the block count; Default (or an unknown level) gives 1.
    float GetZoomLevel(ZoomLevels zoomLevel) const;
  };
  using ZoomLevels = AspectRatioInfo::ZoomLevels;

  std::vector<AspectRatioInfo> supportedAspectRatios;
  bool usingCustomCameraSize = false;  // the scene sizes its camera itself

  float pixelWidth = 0.0f;
  float pixelHeight = 0.0f;
  float pixelsToWorldUnits = 0.0f;

  // Registered as soon as the scene data is in, so components waking before it find it.
  void OnAfterDeserialize() override;
  void Awake() override;
  void Update() override;

  const AspectRatioInfo& currentAspectRatio() const { return _currentAspectRatio; }
  // The camera rendering the level; when the scene set none, the main camera.
  Camera* GetCurrentCamera();
  // Does not re-size.
  void SetCurrentCamera(Camera* camera) { _currentCamera = camera; }
  void FindCurrentCamera();
  // Picks the table's entry for the camera's aspect ratio and sizes the camera from it.
  void UpdateCameraSize();

  static float CalculateCameraSizeForNumHorizontalBlocks(float blocks, float aspectRatio);
  static float CalculateNumHorizontalBlocksThatFitInCamera(float cameraSize, float aspectRatio);
  // The view every entry shows, less one unit; and the view of the widest entry, plus one.
  void CalculateSafeArea(float& height, float& width) const;
  void CalculateUnsafeArea(float& height, float& width) const;

  Ref<Camera> _currentCamera;  // scene data, else found when first asked

 private:
  void RefreshPixelValues();
  AspectRatioInfo _currentAspectRatio{};
};

BOOST_DESCRIBE_ENUM(CameraService::AspectRatioInfo::ZoomLevels, Default, Plinth, Close, MediumClose, Wide,
                    LevelSelectWide, TitleScreenZoom, RotatorsTutWelcomeChild)
BOOST_DESCRIBE_STRUCT(CameraService::AspectRatioInfo, (),
                      (name, color, aspectRatio, numHorizontalBlocks, closeZoom, mediumCloseZoom, plinthZoom,
                       wideZoom, levelSelectWideZoom, titleScreenZoom, rotatorsTutWelcomeChildZoom))
BOOST_DESCRIBE_STRUCT(CameraService, (), (supportedAspectRatios, _currentCamera, usingCustomCameraSize))
