/*
 * Turns the platform's touches into calls on touch drivers, in two steps a frame: ReadTouches
 * fills and queues the finger records, then Dispatch ages the tap recognisers and routes each
 * queued record by its phase. A new touch goes to a recogniser when a tap could mean something
 * there, otherwise straight to a world driver. The recogniser answers through OnTap or
 * OnTapRejected, which raycast again to find the receiver. Both steps do nothing until Init has
 * run.
 */
#include "movers/input/TouchInput.h"

#include <algorithm>

#include "presentation/camera/CameraService.h"
#include "presentation/camera/CameraUtil.h"
#include "world/input/NavInput.h"
#include "world/nav/NavFace.h"

void TouchInput::Init() {
  const float factor = CameraUtil::GetPixelToWorldUnitsConversionFactor();
  // Without a camera there is no measure of a world unit on screen; a tenth of a typical screen keeps
  // taps recognisable until one exists.
  const float pixelsPerWorldUnit = factor > 0.0f ? 1.0f / factor : 100.0f;
  for (int finger = 0; finger < MAX_FINGERS_TO_UPDATE; ++finger) {
    _touches[static_cast<std::size_t>(finger)] = GameTouch(finger);
    // The recogniser keeps a pointer to tapSettings and the callbacks capture this, so the object
    // must stay at one address after Init. Later edits to tapSettings take effect, but the pixel
    // scale stays as measured here.
    auto driver = std::make_unique<TouchTapDriver>(&tapSettings, pixelsPerWorldUnit);
    driver->tapFired = [this](GameTouch& touch) { OnTap(touch); };
    driver->tapRejected = [this](GameTouch& touch) { OnTapRejected(touch); };
    _tapDrivers[static_cast<std::size_t>(finger)] = std::move(driver);
  }
  _currFrameTouches.reserve(MAX_FINGERS_TO_UPDATE * 2);
  _initialised = true;
}

GameTouch* TouchInput::GetTouchForFingerId(int fingerId) {
  if (fingerId < 0 || fingerId >= MAX_FINGERS_TO_UPDATE) return nullptr;
  return &_touches[static_cast<std::size_t>(fingerId)];
}

bool TouchInput::AddGameTouchToCurrentIfNotOverGUI(GameTouch& touch) {
  // A touch that begins over the interface is not queued and so gets no driver. Without an event
  // system nothing is filtered.
  if (PointerOverUI::eventSystemPresent() && PointerOverUI::IsPointerOverUI(touch.position)) {
    if (touch.phase == TouchPhase::Ended && touch.GetDriver() != nullptr) {
      // A dragged handle must still let go when the finger lifts over the interface.
      touch.GetDriver()->TouchEnded(touch);
      touch.AssignDriver(nullptr);
    }
    return false;
  }
  if (std::find(_currFrameTouches.begin(), _currFrameTouches.end(), &touch) == _currFrameTouches.end())
    _currFrameTouches.push_back(&touch);
  return true;
}

void TouchInput::ReadTouches() {
  if (!_initialised) return;
  for (const Touch& platformTouch : Input::touches()) {
    if (platformTouch.fingerId < 0 || platformTouch.fingerId >= MAX_FINGERS_TO_UPDATE) continue;
    GameTouch& record = _touches[static_cast<std::size_t>(platformTouch.fingerId)];
    record.InstantiateWithTouch(platformTouch);
    AddGameTouchToCurrentIfNotOverGUI(record);
  }
}

void TouchInput::Dispatch() {
  if (!_initialised) return;
  // Ticking first lets a touch that has just timed out pass to its drag driver, which then
  // receives this frame's move.
  for (auto& recogniser : _tapDrivers) recogniser->Tick();
  for (std::size_t i = 0; i < _currFrameTouches.size(); ++i) {
    GameTouch& touch = *_currFrameTouches[i];
    switch (touch.phase) {
      case TouchPhase::Began: HandleBegan(touch); break;
      case TouchPhase::Moved: HandleMovedOrStationary(touch, true); break;
      case TouchPhase::Stationary: HandleMovedOrStationary(touch, false); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: HandleEnded(touch); break;
    }
  }
  _currFrameTouches.clear();
}

void TouchInput::HandleBegan(GameTouch& touch) {
  NavInput* nav = NavInput::Instance();
  const bool candidates = nav != nullptr && nav->PopulateCandidateFacesForTapPosition(touch.position);
  ITouchDriver* tapDriver = RayCastTouch(touch, touch.position, true);
  // With nothing to tap there is no verdict to wait for, so a drag can begin at once.
  if (tapDriver == nullptr && !candidates) {
    AssignTouchInWorld(touch, touch.position);
    return;
  }
  TouchTapDriver* recogniser = _tapDrivers[static_cast<std::size_t>(touch.fingerId)].get();
  touch.AssignDriver(recogniser);
  recogniser->TouchBegan(touch);
}

void TouchInput::HandleMovedOrStationary(GameTouch& touch, bool moved) {
  ITouchDriver* driver = touch.GetDriver();
  if (driver != nullptr) {
    if (driver->Enabled()) {
      if (moved)
        driver->TouchMoved(touch);
      else
        driver->TouchStationary(touch);
    } else {
      // A driver disabled while held is told the touch has ended. The touch then stays unowned
      // unless interactionOnMove lets a later move find another driver.
      driver->TouchEnded(touch);
      touch.AssignDriver(nullptr);
    }
    return;
  }
  if (moved && interactionOnMove) AssignTouchInWorld(touch, touch.position);
}

void TouchInput::HandleEnded(GameTouch& touch) {
  ITouchDriver* driver = touch.GetDriver();
  // Cleared first, so the touch has no owner while the driver, or a tap it fires, handles the end.
  touch.AssignDriver(nullptr);
  if (driver != nullptr) driver->TouchEnded(touch);
}

void TouchInput::EndAllTouches() {
  for (GameTouch& touch : _touches) HandleEnded(touch);
}

void TouchInput::AssignTouchInWorld(GameTouch& touch, const Vector2& screenPoint) {
  ITouchDriver* driver = RayCastTouch(touch, screenPoint, touch.isTap);
  touch.AssignDriver(driver);
  if (driver != nullptr) driver->TouchBegan(touch);
}

ITouchDriver* TouchInput::RayCastTouch(GameTouch& touch, const Vector2& screenPoint, bool tap) {
  Camera* camera = CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : Camera::current();
  if (camera == nullptr) return nullptr;
  const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  int total = 0;
  const int count = Physics::RaycastNonAlloc(ray, _hits, Physics::Infinity, 1 << _touchableLayer, &total);
  if (total > RAYCAST_CAPACITY) D::Error("_hits array cannot contain all hit objects! capacity is ", RAYCAST_CAPACITY);
  if (count == 0 || !InterfaceCollectorService::IsValid()) return nullptr;
  auto drivers = InterfaceCollectorService::Instance()->GetListOfBehavioursForInterface<ITouchDriver>();

  float best = 3.4028235e38f;
  ITouchDriver* bestDriver = nullptr;
  for (int i = 0; i < count; ++i) {
    const RaycastHit& hit = _hits[static_cast<std::size_t>(i)];
    // best shrinks only when a driver accepts, so a collider nobody answers for does not block one
    // behind it. With hits at 5 (no taker), 8 and 6 (both accepted), best goes to 8, then 6.
    if (!(hit.distance < best)) continue;
    GameObject* hitObject = hit.collider->gameObject();
    drivers->ForEachLive([&](ITouchDriver* driver) {
      auto* component = dynamic_cast<Component*>(driver);
      if (component == nullptr || component->gameObject() != hitObject) return;
      const bool accepts = tap ? driver->CanHandleTap(touch) : driver->CanHandleDrag(touch);
      if (!accepts || !driver->Enabled()) return;
      // Drivers on the same object are not ranked; the last one that accepts wins.
      bestDriver = driver;
      best = hit.distance;
      touch.startWorldPosition = hit.point;
    });
  }
  if (!tap || bestDriver == nullptr) return bestDriver;
  if (NavInput* nav = NavInput::Instance()) {
    // Both distances run from the ray's origin: a face at 4 beats a driver at 6, and returning
    // none lets OnTap pass the tap to nav. On a tie the driver keeps it.
    if (NavFace* face = nav->FindBestNavForTap(screenPoint))
      if (Vector3::Distance(ray.origin, face->worldPosition) < best) return nullptr;
  }
  return bestDriver;
}

void TouchInput::OnTap(GameTouch& touch) {
  touch.AssignDriver(nullptr);
  touch.isTap = true;
  // The start point is used because the finger may have drifted up to a world unit and still count
  // as a tap.
  if (ITouchDriver* driver = RayCastTouch(touch, touch.startPosition, true)) {
    driver->OnTap(touch);
    return;
  }
  if (NavInput* nav = NavInput::Instance()) nav->OnTap(touch);
}

void TouchInput::OnTapRejected(GameTouch& touch) {
  // Asks again from where the finger first landed, this time for a drag; with no taker the touch
  // is left without an owner.
  ITouchDriver* driver = RayCastTouch(touch, touch.startPosition, false);
  touch.AssignDriver(driver);
  if (driver != nullptr) driver->TouchBegan(touch);
}
