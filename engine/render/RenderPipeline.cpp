/*
 * Draws each frame in a fixed order: cameras with a target texture first, then the current camera
 * into the pipeline's own frame, then the interface on top. The constructor registers this work as
 * a runtime pass and takes the active slot, and the destructor undoes both. Camera listeners live
 * in a list shared by all pipelines and are told after each camera is drawn. Capturing and PNG
 * writing read whatever the frame last held.
 */
#include "engine/render/RenderPipeline.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/PngCodec.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

RenderPipeline*& ActiveSlot() {
  static RenderPipeline* active = nullptr;
  return active;
}

struct Listener {
  int id;
  std::shared_ptr<const std::function<void(Camera&)>> call;
};

std::vector<Listener>& Listeners() {
  static std::vector<Listener> listeners;
  return listeners;
}

// The shared handles keep each callable alive, so a listener removed during a round is still
// called in that round, and one added waits for the next.
void NotifyRendered(Camera& camera) {
  // A snapshot, so a listener may add or remove listeners while being called. Shared handles in a list kept
  // between frames: a rendered frame allocates nothing here (a nested notification takes its own list).
  static std::vector<std::shared_ptr<const std::function<void(Camera&)>>> kept;
  static bool notifying = false;
  std::vector<std::shared_ptr<const std::function<void(Camera&)>>> nested;
  auto& snapshot = notifying ? nested : kept;
  const bool outer = !notifying;
  notifying = true;
  snapshot.clear();
  for (const Listener& listener : Listeners()) snapshot.push_back(listener.call);
  for (std::size_t i = 0; i < snapshot.size(); ++i) (*snapshot[i])(camera);
  snapshot.clear();
  if (outer) notifying = false;
}

}  // namespace

RenderPipeline::RenderPipeline(int passOrder) {
  Runtime& runtime = Runtime::Current();
  _runtimeGeneration = runtime.generation();
  // The pass captures this object's address, so it must be removed before the object dies. The
  // enabled flag is tested only here, so a direct RenderFrame call draws regardless.
  _passId = runtime.AddFramePass(FramePass::Render, passOrder, [this] {
    if (_passEnabled) RenderFrame();
  });
  ActiveSlot() = this;
  _frame.Fill(Color32(0, 0, 0, 255));
}

RenderPipeline::~RenderPipeline() {
  Runtime& runtime = Runtime::Current();
  // After a runtime reset the generation differs and the id belongs to a dropped pass, so it is
  // not used.
  if (runtime.generation() == _runtimeGeneration) runtime.RemoveFramePass(_passId);
  // A pipeline created later may already hold the slot, and it must keep it.
  if (ActiveSlot() == this) ActiveSlot() = nullptr;
}

RenderPipeline* RenderPipeline::Active() { return ActiveSlot(); }

void RenderPipeline::SetScreenSize(int width, int height) {
  _screenWidth = width;
  _screenHeight = height;
  if (width > 0 && height > 0) Screen::SetSize(width, height);
}

void RenderPipeline::RenderFrame() {
  Camera::allCameras(_cameras);
  for (Camera* camera : _cameras) {
    RenderTexture* target = CameraRenderSettings::Of(*camera).targetTexture.get();
    if (target == nullptr) continue;
    _renderer.Render(*camera, *target);
    NotifyRendered(*camera);
  }

  Camera* camera = Camera::current();
  if (camera == nullptr) {
    // Before the first scene has loaded there is nothing to draw, and nothing to report.
    const bool sceneLoaded = Runtime::Current().activeScene() != nullptr;
    if (!_reportedNoCamera && sceneLoaded) Log::Warning("RenderPipeline: no camera to draw through; the frame is black");
    // Stays false until a scene is loaded, so the warning comes once per stretch without a camera;
    // finding a camera re-arms it.
    _reportedNoCamera = _reportedNoCamera || sceneLoaded;
    if (_screenWidth > 0 && _screenHeight > 0) _frame.Resize(_screenWidth, _screenHeight);
    _frame.Fill(Color32(0, 0, 0, 255));
    _ui.Render(_frame);
    ++_framesRendered;
    return;
  }
  _reportedNoCamera = false;
  if (_screenWidth > 0 && _screenHeight > 0) camera->SetPixelSize(_screenWidth, _screenHeight);
  // Read after SetPixelSize, so the frame matches the size the camera draws at.
  _frame.Resize(camera->pixelWidth(), camera->pixelHeight());
  _renderer.Render(*camera, _frame);
  _ui.Render(_frame);
  ++_framesRendered;
  // Comes after the interface and the count, so a listener capturing here gets the finished frame
  // under its own number.
  NotifyRendered(*camera);
}

std::unique_ptr<Texture2D> RenderPipeline::CaptureFrame() const {
  auto image = std::make_unique<Texture2D>(_frame.width(), _frame.height());
  image->name = "Frame " + std::to_string(_framesRendered);
  image->ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(_frame.width()), static_cast<float>(_frame.height())), 0, 0,
                    &_frame);
  image->Apply();
  return image;
}

bool RenderPipeline::WritePng(const std::string& path) const {
  std::string error;
  const std::vector<std::uint8_t> bytes = EncodePng(_frame.colorBuffer(), _frame.width(), _frame.height(), &error);
  if (bytes.empty() ||
      !Files::WriteAllText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    // The error text is empty when encoding worked but the file write failed; the message then
    // ends at the path.
    Log::Error("RenderPipeline: cannot write the frame to " + path + (error.empty() ? "" : ": " + error));
    return false;
  }
  return true;
}

int RenderPipeline::AddCameraRenderedListener(std::function<void(Camera&)> listener) {
  static int nextId = 1;
  Listeners().push_back({nextId, std::make_shared<const std::function<void(Camera&)>>(std::move(listener))});
  // Ids start at 1 and are not reused, so removing a stale id or 0 does nothing.
  return nextId++;
}

void RenderPipeline::RemoveCameraRenderedListener(int id) {
  std::erase_if(Listeners(), [id](const Listener& l) { return l.id == id; });
}

}  // namespace engine
