/*
 * Loads a totem scene from its fixture file, finds the objects a test works with and plays a
 * finger dragging the totem. Build comes first, because the face lookups and the gestures use the
 * pointers and the map it fills. The gestures turn world points into screen points through the
 * main camera and call the totem's touch handlers directly, without the input service.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "characters/totem/AITotemCharacter.h"
#include "characters/totem/TotemCharacter.h"
#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "movers/input/GameTouch.h"
#include "world/doors/Door.h"
#include "world/doors/Doortem.h"
#include "world/doors/DoortemDoor.h"
#include "world/input/NavTouchProxyDriver.h"
#include "world/nav/NavFaceHolder.h"
#include "world/nav/NavService.h"

// The scene of tests/fixtures/totem/TotemTrack: a totem with its door on the first of five track faces
// T0..T4 along x, the landing beside T0, door A paired with the totem's door, a walker by door A and a
// bystander aside.
struct TotemTrackKit {
  // The kit deletes none of these objects, so the pointers are good only while the built scene
  // lives.
  engine::Scene* scene = nullptr;
  TotemCharacter* totem = nullptr;
  AITotemCharacter* totemAI = nullptr;
  Doortem* doortem = nullptr;
  DoortemDoor* totemDoor = nullptr;
  Door* doorA = nullptr;
  Door* trackDoor = nullptr;
  AIWalkerCharacter* walker = nullptr;
  SubtractedCharacterLocomotion* walkerLoco = nullptr;
  SubtractedCharacterLocomotion* bystander = nullptr;
  std::map<std::string, NavFaceHolder*> holders;
  // One touch serves the whole gesture: Grab and DragTo move it, and Lift ends it at the last
  // position set.
  GameTouch touch;

  // A failed ASSERT returns from Build alone, not from the test that called it, so a caller has to
  // check HasFatalFailure or wrap the call in ASSERT_NO_FATAL_FAILURE before using the pointers.
  void Build(engine::Scene* into) {
    scene = into;
    RegisterContentTypes();
    const std::string path = std::string(BRISEL_FIXTURES_DIR) + "/totem/TotemTrack.scene.json";
    auto data = engine::ContentRoot::ReadJson(path);
    ASSERT_TRUE(data);
    // Opened before the scene is built, so that a failure can print what was logged meanwhile.
    engine::LogCapture capture;
    ASSERT_EQ(engine::SceneFile::Build(*data, scene, path), 0) << capture.Dump();
    totem = engine::FindObjectOfType<TotemCharacter>();
    totemAI = engine::FindObjectOfType<AITotemCharacter>();
    doortem = engine::FindObjectOfType<Doortem>();
    totemDoor = engine::FindObjectOfType<DoortemDoor>();
    walker = engine::FindObjectOfType<AIWalkerCharacter>();
    // A missing walker or a locomotion of another type gives null here, which the last assertion
    // reports.
    walkerLoco = walker != nullptr ? dynamic_cast<SubtractedCharacterLocomotion*>(walker->baseCharLocomotion.get()) : nullptr;
    // The walker's locomotion has this type too, so the bystander is told apart by its object's
    // name.
    for (auto* loco : engine::FindObjectsOfType<SubtractedCharacterLocomotion>())
      if (loco->gameObject()->name == "Bystander") bystander = loco;
    for (Door* door : engine::FindObjectsOfType<Door>()) {
      if (door->gameObject()->name == "DoorA") doorA = door;
      if (door->gameObject()->name == "TrackDoor") trackDoor = door;
    }
    // Holders are keyed by object name; if two share a name, the later one replaces the earlier.
    for (NavFaceHolder* holder : engine::FindObjectsOfType<NavFaceHolder>(true))
      holders[holder->gameObject()->name] = holder;
    ASSERT_TRUE(totem && totemAI && doortem && totemDoor && doorA && trackDoor && walker && walkerLoco && bystander);
  }

  // An unknown name makes at() throw std::out_of_range instead of returning null.
  NavFace* Face(const std::string& name) const { return holders.at(name)->navFace(); }
  // Track(2) looks up the holder named "T2"; the fixture's range is 0 to 4.
  NavFace* Track(int i) const { return Face("T" + std::to_string(i)); }
  static engine::Vector2 Screen(const engine::Vector3& world) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A finger put on the totem's base and moved to where the base should go.
  void Grab() {
    touch.position = Screen(totem->transform()->position());
    totem->TouchBegan(touch);
  }
  void DragTo(const engine::Vector3& world) {
    touch.position = Screen(world);
    totem->TouchMoved(touch);
  }
  void Lift() { totem->TouchEnded(touch); }
};
