#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

class Camera;
class Texture2D;

// The program's renderer: while it lives, the runtime's render pass draws every enabled camera that has a
// target texture into it, then Camera::current() into this pipeline's frame, then the interface over it. Create it after the runtime is
// set up (a runtime reset drops the pass; create a new pipeline then).
//
//   RenderPipeline pipeline;
//   pipeline.SetScreenSize(1080, 1920);
//   runtime.Step(dt);                 // renders
//   pipeline.WritePng("out/frame.png");
class RenderPipeline {
 public:
  explicit RenderPipeline(int passOrder = 0);
  ~RenderPipeline();
  RenderPipeline(const RenderPipeline&) = delete;
  RenderPipeline& operator=(const RenderPipeline&) = delete;

  // When set (both above 0), the screen camera is given this pixel size before each frame; otherwise the frame
  // takes the camera's size.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return _screenWidth; }
  int screenHeight() const { return _screenHeight; }

  // While off, the render pass skips the frame: a headless run draws only the frames it keeps.
  void SetPassEnabled(bool enabled) { _passEnabled = enabled; }
  bool passEnabled() const { return _passEnabled; }

  // What the render pass runs; callable directly (a frame outside the loop, a screenshot).
  void RenderFrame();

  // The last frame (black 1 x 1 before the first).
  const RenderTexture& frame() const { return _frame; }
  int framesRendered() const { return _framesRendered; }
  const FrameRenderer::Stats& stats() const { return _renderer.stats(); }
  const UIRenderer::Stats& interfaceStats() const { return _ui.stats(); }
  // A copy of the last frame as an image.
  std::unique_ptr<Texture2D> CaptureFrame() const;
  // The last frame as a PNG file; false (logged) when writing fails.
  bool WritePng(const std::string& path) const;

  // The pipeline whose pass is registered, or none.
  static RenderPipeline* Active();
  // Called after each camera has rendered (render-texture cameras and the screen camera alike).
  static int AddCameraRenderedListener(std::function<void(Camera&)> listener);
  static void RemoveCameraRenderedListener(int id);

 private:
  FrameRenderer _renderer;
  UIRenderer _ui;
  RenderTexture _frame{1, 1, 24};
  int _screenWidth = 0;
  int _screenHeight = 0;
  int _framesRendered = 0;
  int _passId = 0;
  std::uint64_t _runtimeGeneration = 0;
  bool _reportedNoCamera = false;
  std::vector<Camera*> _cameras;  // kept between frames so drawing allocates nothing
  bool _passEnabled = true;
};

}  // namespace engine
