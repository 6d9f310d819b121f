/*
 * Checks the components that find out where a character is, or put it somewhere: the locator, the
 * face, nav and volume sensors, the nav detector and the marker regions. Most tests lay three
 * faces in a row, start a walker on the first and move it by queued paths in frames of a tenth of
 * a second. Components are usually placed and configured before a frame lets them find their
 * faces, and then asked for their state. The tests depend on a walker's current face changing
 * partway through a step, which separates standing on a face from heading for it.
 */
#include <string>
#include <vector>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/sensors/CharacterInVolumeSensor.h"
#include "characters/sensors/CharacterLocator.h"
#include "characters/sensors/CharacterNavDetector.h"
#include "characters/sensors/CharacterOnFaceSensor.h"
#include "characters/sensors/CharacterOnNavSensor.h"
#include "characters/sensors/ChildMarkerRegion.h"
#include "characters/support/CharacterFixture.h"
#include "engine/reflect/TypeRegistry.h"
#include "world/blocks/GeoChunk.h"

namespace {

constexpr int kTop = 0;

// Looking down the view (1, -1, 1): a, b and c are linked in a row; the walker starts on a with the fixture
// animator (steps of 0.5 s).
class CharacterSensorTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseIsometricCamera();
    AddNav();
  }
  void MakeRow() {
    a = Flat({0, 0, 0});
    // The second term runs along the view, so it changes the depth but not the place on screen: b
    // is at (4, -3, 3) yet looks as if it were at (1, 0, 0), right beside a. The row is joined by
    // how it looks, not by distance in the world.
    b = Flat(Vector3(1, 0, 0) + Vector3(1, -1, 1) * 3.0f);
    c = Flat(b->worldPosition + Vector3(1, 0, 0));
    walker = AddWalker("Walker", {0, 0, 0}, true);
    // The walker has its current face only after a frame has run, and the tests rely on it being
    // a.
    Frame();
    ASSERT_EQ(walker->currentFace(), a);
  }
  void Walk(NavFace* to) {
    // The path starts from the walker's destination, so it continues from wherever the walker is
    // already bound. The frame below gets the first step under way.
    walker->QueuePath(PathOf(walker->GetDestination(), to));
    Frame(0.1f);
  }
  AICharacter* CharacterFor(BaseCharacterLocomotion* locomotion) {
    auto* character = locomotion->gameObject()->AddComponent<AICharacter>();
    character->baseCharLocomotion = locomotion;
    return character;
  }
  // One chunk of unit blocks with walkable tops, under its own object.
  GeoChunk* Chunk(const std::string& name, std::initializer_list<Vector3> blocks, GameObject* parent = nullptr) {
    GameObject* object = Make(name, parent);
    // Kept inactive while it is filled, because a component added to an active object wakes at
    // once and would see a chunk without blocks. Turning the object on at the end wakes it with
    // the full list.
    object->SetActive(false);
    auto* chunk = object->AddComponent<GeoChunk>();
    // Ids go up in tens, so blocks in one chunk differ: 10, 20, 30.
    int id = 10;
    for (const Vector3& at : blocks) {
      GeoBlock block = GeoBlock::Make(id, at);
      block.faces[kTop].hasNav = true;
      chunk->blocks.push_back(block);
      id += 10;
    }
    object->SetActive(true);
    return chunk;
  }
  template <class T>
  T* At(const std::string& name, const Vector3& position) {
    GameObject* object = Make(name);
    // Placed before the component is added, so the component wakes at its final position.
    object->transform()->SetPosition(position);
    return object->AddComponent<T>();
  }

  NavFace *a = nullptr, *b = nullptr, *c = nullptr;
  SubtractedCharacterLocomotion* walker = nullptr;
};

// --- locator

TEST_F(CharacterSensorTest, ALocatorPutsItsCharacterOnTheNearestFaceFacingAlongIt) {
  MakeRow();
  // The offset keeps the locator off the face's centre, so the test needs a search for the nearest
  // face and not an exact match. The quarter turn below makes its forward differ from the walker's
  // starting one.
  auto* locator = At<CharacterLocator>("Locator", c->worldPosition + Vector3(0.2f, 0.0f, 0.1f));
  locator->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  locator->character = CharacterFor(walker);
  locator->TeleportCharacter();
  EXPECT_EQ(walker->currentFace(), c);
  // A frame of locomotion must not undo the placement, so the face is checked again after it.
  Frame();
  EXPECT_EQ(walker->currentFace(), c);
  EXPECT_NEAR(Vector3::Dot(walker->transform()->forward(), locator->transform()->forward()), 1.0f, 1e-3f);
}

TEST_F(CharacterSensorTest, ALocatorThatCannotPlaceItsCharacterSaysWhyAndMovesNothing) {
  struct Case {
    const char* name;
    bool withCharacter;
    bool withFaces;
    const char* message;
  };
  const Case cases[] = {
      {"no character", false, true, "CharacterLocator: Locator doesn't have a character selected"},
      {"no face", true, false, "CharacterLocator: Locator couldn't find a nav face in it's world position"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The framework has already run SetUp for the test, so that world is taken down first and the
    // row gets a fresh one. The last row's world is left for the framework's own TearDown.
    TearDown();
    SetUp();
    auto* body = AddWalker("Walker", {0, 0, 0});
    auto* locator = At<CharacterLocator>("Locator", {5, 0, 0});
    // The face lies right at the locator, so in the first row the missing character is the one
    // thing that can stop the move.
    if (test.withFaces) Flat({5, 0, 0});
    if (test.withCharacter) locator->character = CharacterFor(body);
    Frame();
    const NavFace* before = body->currentFace();
    const Vector3 at = body->transform()->position();
    // Capturing starts just before the call, which keeps messages from the set-up out of the
    // count.
    LogCapture capture;
    locator->TeleportCharacter();
    EXPECT_EQ(capture.Count(LogLevel::Error, test.message), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("SaveResume"));
    EXPECT_EQ(body->currentFace(), before);
    EXPECT_EQ(body->transform()->position(), at);
  }
}

// --- on-face sensor

TEST_F(CharacterSensorTest, AFaceSensorByPositionUsesASquaredTolerance) {
  struct Case {
    float offset;
    bool met;
  };
  // The squared distance is compared with the tolerance: 0.03 gives 0.0009 and passes, 0.04 gives
  // 0.0016 and fails. The default tolerance therefore lies between those two squares.
  const Case cases[] = {{0.0f, true}, {0.03f, true}, {0.04f, false}};
  MakeRow();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.offset);
    auto* sensor = At<CharacterOnFaceSensor>("Sensor", walker->transform()->position() + Vector3(test.offset, 0, 0));
    sensor->checkWithPosition = true;
    Frame();
    EXPECT_EQ(sensor->AreConditionsMet(), test.met);
    // The frame after this carries out the destruction, so the next row starts without the old
    // sensor.
    Destroy(sensor->gameObject());
    Frame();
  }
}

TEST_F(CharacterSensorTest, AFaceSensorWatchesTheHolderUnderItOrElseTheNearestFace) {
  MakeRow();
  auto* nearest = At<CharacterOnFaceSensor>("Nearest", a->worldPosition + Vector3(0.1f, 0, 0));
  auto* onHolder = At<CharacterOnFaceSensor>("OnHolder", a->worldPosition);
  GameObject* holderObject = Make("Holder", onHolder->gameObject());
  // The holder is a child of the sensor but far from it. The sensor itself sits on a, where the
  // walker stands, so being unmet shows that the holder's face wins over the nearest one.
  holderObject->transform()->SetPosition({20, 0, 0});
  auto* holder = holderObject->AddComponent<NavFaceHolder>();
  Frame();
  EXPECT_EQ(nearest->face(), a);
  EXPECT_TRUE(nearest->AreConditionsMet());
  EXPECT_EQ(onHolder->overrideNavFaceHolder.get(), holder);
  EXPECT_EQ(onHolder->face(), holder->navFace());
  EXPECT_FALSE(onHolder->AreConditionsMet());
}

TEST_F(CharacterSensorTest, AFaceSensorCanWaitForTheCharacterToStopAndForOneCharacterOnly) {
  MakeRow();
  auto* other = AddWalker("Other", c->worldPosition);
  auto* anyone = At<CharacterOnFaceSensor>("Anyone", b->worldPosition);
  auto* stopped = At<CharacterOnFaceSensor>("Stopped", b->worldPosition);
  stopped->requireCharacterNotMoving = true;
  // The other walker stands on c all along, so this sensor must stay unmet even while somebody is
  // on b.
  auto* onlyOther = At<CharacterOnFaceSensor>("OnlyOther", b->worldPosition);
  onlyOther->onlyForCharacter = other;
  Frame();
  Walk(b);
  Frames(4, 0.1f);  // past halfway: standing on b, still moving
  ASSERT_EQ(walker->currentFace(), b);
  ASSERT_TRUE(walker->isMoving());
  EXPECT_TRUE(anyone->AreConditionsMet());
  EXPECT_FALSE(stopped->AreConditionsMet());
  EXPECT_FALSE(onlyOther->AreConditionsMet());
  // At half a second a step, the 0.4 s before and these 0.3 s are past the end of the walk to b.
  Frames(3, 0.1f);
  ASSERT_FALSE(walker->isMoving());
  EXPECT_TRUE(stopped->AreConditionsMet());
}

TEST_F(CharacterSensorTest, TurningOnStopsTheCharacterAtTheEndOfItsStepOnlyWhenAsked) {
  for (const bool autoStop : {true, false}) {
    SCOPED_TRACE(autoStop);
    TearDown();
    SetUp();
    MakeRow();
    auto* sensor = At<CharacterOnFaceSensor>("Sensor", b->worldPosition);
    sensor->autoStopCharacter = autoStop;
    Frame();
    Walk(c);
    Frames(4, 0.1f);  // on b, halfway through the first step
    ASSERT_TRUE(sensor->AreConditionsMet());
    // Triggered during the first step of two. With the stop, the walker completes that step and
    // rests on b; without it, the 2 s of frames below are ample for both steps to c.
    sensor->TriggerOn();
    Frames(20, 0.1f);
    EXPECT_EQ(walker->currentFace(), autoStop ? b : c);
  }
}

TEST_F(CharacterSensorTest, SceneDataAndScriptsReachTheSensorsByName) {
  MakeRow();
  // The distance is 0.5 and its square 0.25, which is within the 0.3 given below. Compared without
  // squaring, the sensor would be unmet.
  auto* sensor = At<CharacterOnFaceSensor>("Sensor", a->worldPosition + Vector3(0.5f, 0, 0));
  ASSERT_TRUE(sensor->FromJson(R"({"checkWithPosition":true,"tolerance":0.3,"autoStopCharacter":false})"));
  EXPECT_TRUE(sensor->checkWithPosition);
  EXPECT_FALSE(sensor->autoStopCharacter);
  Frame();
  EXPECT_TRUE(sensor->AreConditionsMet());

  const TypeRegistry& types = TypeRegistry::Get();
  auto* locator = At<CharacterLocator>("Locator", c->worldPosition);
  locator->character = CharacterFor(walker);
  const TypeInfo* info = types.TypeOf(*locator);
  ASSERT_NE(info, nullptr);
  // Looked up by name with an empty parameter list and called with no arguments, the way data that
  // knows just the name would do it.
  const MethodInfo* teleport = types.FindMethod(*info, "TeleportCharacter", {});
  ASSERT_NE(teleport, nullptr);
  teleport->invoke(*locator, {});
  EXPECT_EQ(walker->currentFace(), c);
}

// --- on-nav sensor and detector

TEST_F(CharacterSensorTest, TheSensorCountsAStepOntoTheGeometryTheDetectorOnlyTheFaceStoodOn) {
  GeoChunk* start = Chunk("Start", {{0, 0, 0}});
  GameObject* watched = Make("Watched");
  // The chunk hangs under the watched object, and both the sensor and the detector are given that
  // parent, so they have to search its children.
  GeoChunk* target = Chunk("Target", {{1, 0, 0}}, watched);
  Frame();
  NavFace* from = start->geoFaceNavPairs.at(0).navFace;
  NavFace* to = target->geoFaceNavPairs.at(0).navFace;
  walker = AddWalker("Walker", from->worldPosition, true);
  auto* sensor = Make("Sensor")->AddComponent<CharacterOnNavSensor>();
  sensor->transformToSearch = watched->transform();
  auto* detector = Make("Detector")->AddComponent<CharacterNavDetector>();
  detector->transformToSearch = watched->transform();
  Frame();
  ASSERT_EQ(walker->currentFace(), from);
  EXPECT_FALSE(sensor->AreConditionsMet());
  EXPECT_FALSE(detector->IsCharacterOnNav());

  Walk(to);
  // A tenth of a second into the half-second step the walker has left for the target but still
  // counts as on the start face. That is the moment at which the two components disagree.
  ASSERT_TRUE(walker->isMoving());
  ASSERT_EQ(walker->currentFace(), from);
  EXPECT_TRUE(sensor->AreConditionsMet());
  EXPECT_FALSE(detector->IsCharacterOnNav());
  EXPECT_FALSE(detector->IsCharacterOnNav(walker));

  Frames(10, 0.1f);
  ASSERT_EQ(walker->currentFace(), to);
  EXPECT_TRUE(detector->IsCharacterOnNav(walker));
  EXPECT_TRUE(detector->IsCharacterOnNav());
  // A null character is not taken to mean anyone: the call without an argument, just above, is
  // true in the same state.
  EXPECT_FALSE(detector->IsCharacterOnNav(nullptr));

  // A disabled chunk no longer senses; the detector still finds its faces.
  target->SetEnabled(false);
  Frame();
  EXPECT_FALSE(sensor->AreConditionsMet());
  EXPECT_TRUE(detector->IsCharacterOnNav(walker));
}

TEST_F(CharacterSensorTest, WithoutAnythingToSearchTheSensorAndDetectorAreUnmet) {
  MakeRow();
  // Neither component gets a transformToSearch, so this covers the null case.
  auto* sensor = Make("Sensor")->AddComponent<CharacterOnNavSensor>();
  auto* detector = Make("Detector")->AddComponent<CharacterNavDetector>();
  Frame();
  EXPECT_FALSE(sensor->AreConditionsMet());
  EXPECT_FALSE(detector->IsCharacterOnNav());
}

// --- volume sensor

TEST_F(CharacterSensorTest, AVolumeSensorFollowsItsBoxAndNeedsACharacter) {
  MakeRow();
  auto* sensor = At<CharacterInVolumeSensor>("Volume", a->worldPosition);
  Frame();
  EXPECT_FALSE(sensor->AreConditionsMet());  // no character
  // No frame runs from here on, so the sensor has to work out its answer from its present
  // character, position and size at the time it is asked.
  sensor->character = CharacterFor(walker);
  EXPECT_TRUE(sensor->AreConditionsMet());
  sensor->transform()->SetPosition(c->worldPosition);
  EXPECT_FALSE(sensor->AreConditionsMet());
  // Even half of 40 reaches 20 along an axis, while c is just 5, 3 and 3 away from the walker's
  // face.
  sensor->size = Vector3(40, 40, 40);
  EXPECT_TRUE(sensor->AreConditionsMet());
}

// --- marker regions

TEST_F(CharacterSensorTest, RegionsListTheCharactersInsideInTheOrderTheyWereEnabled) {
  MakeRow();
  // The variable names run against the order of creation: second is made, and so enabled, before
  // first. The expected lists follow the enabling, not the names.
  auto* second = At<ChildMarkerRegion>("Second", a->worldPosition);
  auto* first = At<ChildMarkerRegion>("First", a->worldPosition);
  auto* elsewhere = At<ChildMarkerRegion>("Elsewhere", c->worldPosition);
  Transform* marker = Make("Marker")->transform();
  marker->SetPosition(c->worldPosition + Vector3(0.1f, 0, 0));
  first->childMarker = marker;
  Frame();
  EXPECT_EQ(first->GetFaceWhereChildShouldMove(), c);
  // Without a marker there is no face to move to, although the region does have faces.
  EXPECT_EQ(second->GetFaceWhereChildShouldMove(), nullptr);

  std::vector<ChildMarkerRegion*> found;
  ChildMarkerRegion::GetChildMarkerRegionsForCharacter(walker, found);
  EXPECT_EQ(found, (std::vector<ChildMarkerRegion*>{second, first}));

  // Turning a region off and on again moves it to the end of the list, so anything that takes the
  // first entry would now get the other region.
  second->SetEnabled(false);
  second->SetEnabled(true);  // now enabled after first
  found.clear();
  ChildMarkerRegion::GetChildMarkerRegionsForCharacter(walker, found);
  EXPECT_EQ(found, (std::vector<ChildMarkerRegion*>{first, second}));

  first->gameObject()->SetActive(false);
  found.clear();
  ChildMarkerRegion::GetChildMarkerRegionsForCharacter(walker, found);
  EXPECT_EQ(found, (std::vector<ChildMarkerRegion*>{second}));
  EXPECT_FALSE(elsewhere->IsCharacterInBounds(walker));
  EXPECT_FALSE(elsewhere->IsCharacterInBounds(nullptr));
}

TEST_F(CharacterSensorTest, AMovedRegionTakesItsFacesAfterThatFramesUpdates) {
  MakeRow();
  auto* region = At<ChildMarkerRegion>("Region", c->worldPosition);
  Frame();
  ASSERT_FALSE(region->IsCharacterInBounds(walker));

  // Moved during the frame's updates, as a mover would carry it.
  struct MoveInUpdate : Component {
    Transform* what = nullptr;
    Vector3 to;
    void Update() override {
      if (what != nullptr) what->SetPosition(to);
      // Cleared after one use, so the region is moved in a single frame.
      what = nullptr;
    }
  };
  auto* mover = Make("Mover")->AddComponent<MoveInUpdate>();
  mover->what = region->transform();
  mover->to = a->worldPosition;
  Frame();
  // The faces must be collected after the frame's updates. Were it done in the region's own
  // update, the result would depend on which of the two components ran first.
  EXPECT_TRUE(region->IsCharacterInBounds(walker));
}

TEST_F(CharacterSensorTest, ARegionKeepsTheFirstFiftyFacesAndSaysSoEachTimeItCollects) {
  // That makes 52 faces from x = 0 to x = 0.51, close enough to the region at 0.25 for it to meet
  // more than it can keep.
  for (int i = 0; i < ChildMarkerRegion::MAX_NUM_FACES + 2; ++i) Flat({0.01f * static_cast<float>(i), 30, 0});
  LogCapture capture;
  auto* region = At<ChildMarkerRegion>("Crowded", {0.25f, 30, 0});
  Frame();
  EXPECT_EQ(region->numRegionFaces(), ChildMarkerRegion::MAX_NUM_FACES);
  const std::string message = "Registering more than MAX (50) number of faces in ChildMarkerRegion: Crowded";
  const std::size_t once = capture.Count(LogLevel::Error, message);
  EXPECT_GE(once, 1u);
  // The last face made is number 52, past the fifty that are kept, so a walker on it is not inside
  // although it stands close to the region. The first face was kept.
  auto* walkerOnLast = AddWalker("Walker", faces.back()->worldPosition);
  walkerOnLast->Teleport(faces.back().get(), Quaternion::identity);
  EXPECT_FALSE(region->IsCharacterInBounds(walkerOnLast));
  walkerOnLast->Teleport(faces.front().get(), Quaternion::identity);
  EXPECT_TRUE(region->IsCharacterInBounds(walkerOnLast));
  // A shift of 0.01 is enough to make the region collect again, which must repeat the message.
  region->transform()->SetPosition({0.26f, 30, 0});
  Frame();
  EXPECT_GT(capture.Count(LogLevel::Error, message), once);
}

}  // namespace
