/*
 * Turns scene and asset files into live objects and checks their fields, their references to each
 * other and the errors that broken files give. Beacon and Tuning exist for these tests: their
 * descriptions list the members a file can fill, and SetUp registers them under the names files
 * use. LoadScene only requests a switch; the next Frame carries it out, destroying the old scene
 * and waking the new objects, so tests run a frame before they look.
 */
#include <boost/describe.hpp>

#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineTest.h"

using namespace engine;

namespace scenefile_test {

enum class BeaconMode { Slow, Fast };
BOOST_DESCRIBE_ENUM(BeaconMode, Slow, Fast)

struct BeaconSettings {
  int count = 0;
  std::string name;
};
BOOST_DESCRIBE_STRUCT(BeaconSettings, (), (count, name))

class Tuning : public Asset {
 public:
  float gain = 0.0f;
  std::vector<std::string> names;
};
BOOST_DESCRIBE_STRUCT(Tuning, (), (gain, names))

class Beacon : public Component {
 public:
  std::string label;
  float speed = 1.0f;
  BeaconMode mode = BeaconMode::Slow;
  Color tint;
  std::vector<Vector3> waypoints;
  Ref<Beacon> partner;
  Ref<GameObject> owner;
  std::vector<Ref<Beacon>> others;
  AnimationCurve curve;
  BeaconSettings settings;
  Ref<Tuning> data;

  // These two are left out of the description below: they record what Awake saw and are not fields
  // for a file to set.
  bool partnerSetWhenAwake = false;
  int awakeCount = 0;
  void Awake() override {
    ++awakeCount;
    // Looked at during Awake, because a check after loading could not tell whether the reference
    // was filled in too late.
    partnerSetWhenAwake = partner.get() != nullptr;
  }
};
// A member that a scene file should fill has to be in this list. The empty parentheses mean that
// no base class is described.
BOOST_DESCRIBE_STRUCT(Beacon, (), (label, speed, mode, tint, waypoints, partner, owner, others, curve, settings, data))

class SceneFileTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Get().Register<Beacon>("Beacon");
    TypeRegistry::Get().Register<Tuning>("Tuning");
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/content");
  }
  Beacon* BeaconNamed(const std::string& label) {
    // The argument takes in beacons on inactive objects; without it the sleeping lamp would not be
    // found.
    for (Beacon* b : FindObjectsOfType<Beacon>(true))
      if (b->label == label) return b;
    return nullptr;
  }
};

TEST_F(SceneFileTest, NestedSceneLoadsWithFieldsReferencesAndAssets) {
  // The short name is enough here; the full path works too, as with Scenes/Broken further down.
  ASSERT_TRUE(SceneManager::LoadScene("Nested"));
  Frame();
  Scene* active = SceneManager::GetActiveScene();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->name(), "Nested");
  EXPECT_EQ(active->path(), "Scenes/Nested");
  EXPECT_EQ(active->buildIndex(), 0);

  Beacon* root = BeaconNamed("root");
  Beacon* lamp = BeaconNamed("lamp");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(lamp, nullptr);
  EXPECT_FLOAT_EQ(root->speed, 2.5f);
  EXPECT_EQ(root->mode, BeaconMode::Fast);
  // One byte of a colour, 128 of 255, which is about 0.502; an even 0.5 would fail.
  EXPECT_FLOAT_EQ(root->tint.g, 128.0f / 255.0f);
  ASSERT_EQ(root->waypoints.size(), 2u);
  EXPECT_FLOAT_EQ(root->waypoints[1].y, 2.0f);
  EXPECT_EQ(root->partner.get(), lamp);
  EXPECT_TRUE(root->partnerSetWhenAwake);
  EXPECT_FLOAT_EQ(root->curve.Evaluate(1.0f), 1.0f);
  EXPECT_EQ(root->settings.count, 3);
  EXPECT_EQ(root->settings.name, "inner");
  ASSERT_NE(root->data.get(), nullptr);
  EXPECT_FLOAT_EQ(root->data->gain, 0.75f);
  EXPECT_EQ(root->data->names, (std::vector<std::string>{"a", "b"}));

  EXPECT_EQ(lamp->owner.get(), root->gameObject());
  ASSERT_EQ(lamp->others.size(), 2u);
  EXPECT_EQ(lamp->others[0].get(), root);
  // A reference may point back at the component that holds it.
  EXPECT_EQ(lamp->others[1].get(), lamp);

  // The lamp sits under an inactive object: it is loaded but asleep.
  EXPECT_FALSE(lamp->gameObject()->activeInHierarchy());
  EXPECT_EQ(lamp->awakeCount, 0);
  GameObject* level = lamp->transform()->parent()->gameObject();
  EXPECT_EQ(level->layer, 4);
  EXPECT_EQ(level->tag, "Level");
  EXPECT_NEAR(root->transform()->position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(root->transform()->eulerAngles().y, 90.0f, 1e-3f);

  Beacon* off = BeaconNamed("off");
  ASSERT_NE(off, nullptr);
  // Awake depends on the object being active and not on the component being enabled, so this one
  // has woken although it is off, while the enabled state plays no part in the lamp's sleep.
  EXPECT_FALSE(off->enabled());
  EXPECT_EQ(off->awakeCount, 1);
}

TEST_F(SceneFileTest, BrokenSceneLogsEachProblemWithFileAndObjectAndLoadsTheRest) {
  LogCapture capture;
  ASSERT_TRUE(SceneManager::LoadScene("Scenes/Broken"));
  Frame();
  EXPECT_NE(BeaconNamed("kept"), nullptr);
  // The second beacon on "Bad" still loads, with the fields that were sound.
  Beacon* bad = nullptr;
  // Searched for by its object's name, since its label is one of the fields that did not load.
  for (Beacon* b : FindObjectsOfType<Beacon>())
    if (b->gameObject()->name == "Bad") bad = b;
  ASSERT_NE(bad, nullptr);
  EXPECT_FLOAT_EQ(bad->speed, 4.0f);
  EXPECT_EQ(bad->label, "");
  EXPECT_EQ(bad->partner.get(), nullptr);
  // One error for each of the four problems checked below; a higher count would mean that one is
  // reported twice.
  EXPECT_EQ(capture.Count(LogLevel::Error, "Broken.scene.json"), 4u) << capture.Dump();
  EXPECT_TRUE(capture.Contains("unknown component type \"NoSuchType\""));
  EXPECT_TRUE(capture.Contains("dangling reference \"missing\""));
  EXPECT_TRUE(capture.Contains("unknownField"));
  EXPECT_TRUE(capture.Contains("\"label\""));
}

TEST_F(SceneFileTest, SceneOutsideTheBuildListIsRefused) {
  LogCapture capture;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  // One error from each of the two calls.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(SceneFileTest, SwitchDestroysTheOldSceneKeepsKeptObjectsAndNotifiesAfterWake) {
  GameObject* kept = Make("Kept");
  DontDestroyOnLoad(kept);
  // Held in a Ref, which reads as null once the object is destroyed; a plain pointer could not be
  // tested then.
  Ref<GameObject> old(Make("Old"));
  std::vector<std::string> heard;
  SceneManager::AddSceneLoadedListener([&](Scene* loaded) {
    Beacon* b = BeaconNamed("other");
    // Records the beacon's condition at the moment of the call, so the one string proves the
    // order: objects wake first, listeners hear afterwards.
    heard.push_back(loaded->name() + (b && b->hasAwoken() ? " awake" : " asleep"));
  });
  SceneManager::LoadScene("Other");
  // The request alone destroys nothing; the old scene lives until the frame.
  EXPECT_TRUE(old.get() != nullptr);
  Frame();
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_TRUE(kept->IsAlive());
  EXPECT_EQ(heard, std::vector<std::string>{"Other awake"});
}

TEST_F(SceneFileTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto operation = SceneManager::LoadSceneAsync("Other");
  ASSERT_NE(operation, nullptr);
  // Set before the first frame, so the load has no chance to activate the scene on its own.
  operation->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(operation->progress, 0.0f);
  // However far the load gets, progress holds at 0.9 and the old scene stays active; the last
  // tenth comes with the activation.
  Frames(3);
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TestScene");
  operation->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(operation->isDone);
  EXPECT_FLOAT_EQ(operation->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");
  EXPECT_NE(BeaconNamed("other"), nullptr);
}

TEST_F(SceneFileTest, BuildListReadsFromContent) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(2), "Scenes/Other");
  // The valid indices are 0 to 2, and one past the end gives no path.
  EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(3), "");
  EXPECT_EQ(SceneManager::FindScenePath("Broken"), "Scenes/Broken");
}

TEST_F(SceneFileTest, MissingAssetIsLoggedAndNone) {
  LogCapture capture;
  EXPECT_EQ(Assets::Load<Tuning>("Data/Missing"), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_NE(Assets::Load<Tuning>("Data/Tuning"), nullptr);
  // Loading a path twice gives the same object, so holders of an asset share it and see each
  // other's changes.
  EXPECT_EQ(Assets::Load<Tuning>("Data/Tuning"), Assets::Load<Tuning>("Data/Tuning"));
}

}  // namespace scenefile_test
