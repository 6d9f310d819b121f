/*
 * Drives buttons, scroll views, sliders, toggles and input fields with simulated touches, mouse
 * state, keys and typed text, then checks the resulting state and listener calls. Each test hangs
 * its widgets off the shared canvas, sets input, and advances frames so the event system can act
 * on it. Listeners come in two kinds: code lambdas, and stored calls that find a method on Bell by
 * its registered name. Bell therefore has to be registered before a stored call fires, which SetUp
 * takes care of along with creating the event system.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// What a scene's listeners call by name.
class Bell : public Component {
 public:
  int rung = 0;
  std::string said;
  float level = 0.0f;
  void Ring() { ++rung; }
  void Say(const std::string& text) { said = text; }
  void SetLevel(float value) { level = value; }
};

// Builds a stored call whose fixed arguments keep their defaults; a test that needs a string
// argument fills in the call by hand instead.
UIPersistentCall Call(GameObject* target, std::string method, UICallArgument argument = UICallArgument::None) {
  UIPersistentCall call;
  call.target = target;
  call.method = std::move(method);
  call.argument = argument;
  return call;
}

class EventSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui.Build();
    // Stored calls carry only a method name as text, so these names must match the strings the
    // tests pass to Call.
    TypeRegistry::Get()
        .Register<Bell>("Bell")
        .Method("Ring", &Bell::Ring)
        .Method("Say", &Bell::Say, {"text"})
        .Method("SetLevel", &Bell::SetLevel, {"value"});
    // Created up front because the tests only send input and never ask for an event system
    // themselves.
    Events();
    bell = Make("Bell")->AddComponent<Bell>();
  }
  RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                      Vector2 position = {}) {
    return ui.Rect(name, parent, anchor, size, position);
  }
  UIImage* Image(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position = {}) {
    return ui.Image(name, parent, anchor, size, position);
  }
  UIButton* Button(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position = {}) {
    return ui.Button(name, parent, anchor, size, position);
  }
  EventSystem* Events() { return ui.Events(); }
  void Tap(Vector2 at) { ui.Tap(at); }
  static void Touch(Vector2 at, TouchPhase phase, Vector2 delta = {}) { UICanvas::Touch(at, phase, delta); }
  void Drag(Vector2 from, Vector2 to, int frames) { ui.Drag(from, to, frames); }

  UICanvas ui{world};
  // A reference to the pointer, not a copy: it is bound before SetUp runs, while the pointer is
  // still null, and sees the object Build assigns later. It has to be declared after ui.
  GameObject*& canvasObject = ui.canvasObject;
  Bell* bell = nullptr;
};

// The middle of the 1080 x 1920 screen that Build sets. The canvas scale there is 1, so offsets in
// canvas units and in pixels are the same.
const Vector2 CENTRE(540.0f, 960.0f);

TEST_F(EventSystemTest, ATapOnAButtonRunsItsStoredListenersThenItsCodeListeners) {
  UIButton* button = Button("Play", nullptr, {0.5f, 0.5f}, {200.0f, 100.0f});
  button->onClick.persistentCalls.push_back(Call(bell->gameObject(), "Ring"));
  UIPersistentCall say;
  say.target = bell->gameObject();
  say.method = "Say";
  say.argument = UICallArgument::String;
  say.stringArgument = "hello";
  button->onClick.persistentCalls.push_back(say);
  std::vector<std::string> order;
  // Records what Bell had been told by the time this listener ran; had it run before the stored
  // calls, it would have recorded an empty string.
  button->onClick.AddListener([&] { order.push_back(bell->said); });

  Tap(CENTRE);
  EXPECT_EQ(bell->rung, 1);
  EXPECT_EQ(bell->said, "hello");
  EXPECT_EQ(order, std::vector<std::string>{"hello"});  // the stored ones ran first

  // The button is 100 high, so it spans y 910 to 1010; this tap lands at 1160.
  Tap(CENTRE + Vector2(0.0f, 200.0f));  // beside it
  EXPECT_EQ(bell->rung, 1);
}

TEST_F(EventSystemTest, APressLetGoElsewhereOrOnAFrozenButtonDoesNotClick) {
  UIButton* button = Button("Play", nullptr, {0.5f, 0.5f}, {200.0f, 100.0f});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Sent by hand rather than through Tap, which would release at the point of the press and leave
  // no frame in which to look at the pressed state.
  Touch(CENTRE, TouchPhase::Began);
  Frame();
  EXPECT_TRUE(button->isPressed());
  Touch(CENTRE + Vector2(0.0f, 300.0f), TouchPhase::Ended);
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());

  // The group sits on the canvas object, above the button, so this freezes the button from an
  // ancestor while its own flag stays on.
  auto* group = canvasObject->AddComponent<UICanvasGroup>();
  group->interactable = false;
  Tap(CENTRE);
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(button->targetGraphic->stateTint, button->colors.disabledColor);
  // Now the other way round: the group allows input and only the button's own flag refuses it.
  // Either one is enough to stop the click.
  group->interactable = true;
  button->interactable = false;
  Tap(CENTRE);
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  Tap(CENTRE);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AStoredListenerWithoutItsOperationIsLoggedAndTheRestStillRun) {
  UIButton* button = Button("Play", nullptr, {0.5f, 0.5f}, {200.0f, 100.0f});
  // The two failing calls, an unknown name and a null target, come before the good one, so a
  // failure that stopped the list would leave the bell unrung.
  button->onClick.persistentCalls.push_back(Call(bell->gameObject(), "Unknown"));
  button->onClick.persistentCalls.push_back(Call(nullptr, "Ring"));
  button->onClick.persistentCalls.push_back(Call(bell->gameObject(), "Ring"));
  // Has to exist before the tap, since the messages are logged while the click is handled.
  LogCapture log;
  Tap(CENTRE);
  EXPECT_EQ(bell->rung, 1);
  EXPECT_TRUE(log.Contains("has no operation Unknown"));
  EXPECT_TRUE(log.Contains("no target object"));
}

TEST_F(EventSystemTest, TheMouseStandsInForAFingerWhenThereAreNoTouches) {
  UIButton* button = Button("Play", nullptr, {0.5f, 0.5f}, {200.0f, 100.0f});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Down for one frame and up in the next, so that the press and the release are seen as separate
  // steps.
  Input::SetMouse(CENTRE, true);
  Frame();
  Input::SetMouse(CENTRE, false);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DraggingAScrollViewMovesItsContentAndCancelsTheButtonUnderTheFinger) {
  RectTransform* view = Rect("View", nullptr, {0.5f, 0.5f}, {400.0f, 400.0f});
  view->gameObject()->AddComponent<UIImage>();
  view->gameObject()->AddComponent<UIRectMask>();
  auto* scroll = view->gameObject()->AddComponent<UIScrollRect>();
  RectTransform* content = Rect("Content", view->gameObject(), {0.5f, 1.0f}, {400.0f, 1200.0f});
  // With anchor and pivot both at the top centre, an anchored y of 0 shows the top of the content
  // and a larger y moves it up. It can travel 1200 - 400 = 800 units.
  content->pivot = {0.5f, 1.0f};
  scroll->content = content;
  scroll->horizontal = false;
  scroll->inertia = false;
  UIButton* item = Button("Item", content->gameObject(), {0.5f, 1.0f}, {400.0f, 100.0f}, {0.0f, -50.0f});
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });

  // The item's centre: the view's top edge is at 960 + 200 = 1160, and the item's middle lies 50
  // below it, at 1110.
  const Vector2 onItem(540.0f, 960.0f + 200.0f - 50.0f);
  // The 30 units of sideways movement are there to show that a disabled axis ignores them.
  Drag(onItem, onItem + Vector2(30.0f, 300.0f), 10);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 0.01f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);  // only the allowed axis
  // Normalized y is 1 at the top and falls as the content moves up: 1 - 300 / 800 = 0.625.
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 300.0f / 800.0f, 1e-4f);

  // Clamped: the content never leaves the view uncovered.
  Drag(onItem, onItem + Vector2(0.0f, 900.0f), 10);
  // The content was already at 300, so another 900 would bring it to 1200; the limit is 800.
  EXPECT_NEAR(content->anchoredPosition.y, 800.0f, 0.01f);
  // Back to the top, which also puts the item under onItem again for the tap below.
  scroll->SetNormalizedPosition({0.0f, 1.0f});
  EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
  // A tap without a drag still clicks the item.
  Tap(onItem);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ASliderFollowsTheFingerAlongItsRectangle) {
  RectTransform* track = Rect("Slider", nullptr, {0.5f, 0.5f}, {500.0f, 50.0f});
  track->gameObject()->AddComponent<UIImage>();
  auto* slider = track->gameObject()->AddComponent<UISlider>();
  RectTransform* fill = Rect("Fill", track->gameObject(), {0.0f, 0.0f}, Vector2::zero);
  // Anchors from (0, 0) to (0, 1) with no extra size give a full-height fill of zero width; the
  // slider widens it by moving anchorMax.x.
  fill->anchorMax = {0.0f, 1.0f};
  slider->fillRect = fill;
  slider->minValue = 0.0f;
  slider->maxValue = 10.0f;
  // Dynamic hands the slider's new value to SetLevel instead of an argument stored in the call.
  slider->onValueChanged.persistentCalls.push_back(Call(bell->gameObject(), "SetLevel", UICallArgument::Dynamic));
  Frame();
  // The track is 500 wide around x 540, so it starts at 290. Ending at 690 is 400 / 500 = 0.8 of
  // the way, or 8 on a range of 0 to 10.
  Drag(Vector2(290.0f, 960.0f), Vector2(690.0f, 960.0f), 8);
  EXPECT_NEAR(slider->value, 8.0f, 1e-3f);
  EXPECT_NEAR(bell->level, 8.0f, 1e-3f);
  EXPECT_NEAR(fill->anchorMax.x, 0.8f, 1e-4f);
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value, 3.0f);
  slider->SetValue(99.0f);
  EXPECT_FLOAT_EQ(slider->value, 10.0f);
}

TEST_F(EventSystemTest, TogglesInAGroupKeepExactlyOneOn) {
  auto* group = Make("Group")->AddComponent<UIToggleGroup>();
  std::vector<UIToggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The boxes are centred at x 340, 540 and 740, so a tap 200 right of the centre reaches the
    // third.
    UIImage* box = Image("Toggle" + std::to_string(i), nullptr, {0.5f, 0.5f}, {100.0f, 100.0f}, {-200.0f + 200.0f * i, 0.0f});
    auto* toggle = box->gameObject()->AddComponent<UIToggle>();
    toggle->group = group;
    toggle->isOn = i == 0;
    toggle->graphic = Image("Check", box->gameObject(), {0.5f, 0.5f}, {50.0f, 50.0f});
    toggles.push_back(toggle);
  }
  Frame();
  std::vector<bool> heard;
  toggles[2]->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Tap(CENTRE + Vector2(200.0f, 0.0f));
  EXPECT_FALSE(toggles[0]->isOn);
  EXPECT_TRUE(toggles[2]->isOn);
  EXPECT_EQ(heard, std::vector<bool>{true});
  // The check mark of a toggle that is off is hidden through its alpha.
  EXPECT_FLOAT_EQ(toggles[0]->graphic->alphaMultiplier, 0.0f);
  // The one that is on stays on when tapped.
  Tap(CENTRE + Vector2(200.0f, 0.0f));
  EXPECT_TRUE(toggles[2]->isOn);
  group->allowSwitchOff = true;
  Tap(CENTRE + Vector2(200.0f, 0.0f));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(EventSystemTest, AnInputFieldTakesTypedTextWhileFocusedUpToItsLimit) {
  UIImage* box = Image("Name", nullptr, {0.5f, 0.5f}, {400.0f, 80.0f});
  auto* field = box->gameObject()->AddComponent<UIInputField>();
  auto* label = Rect("Text", box->gameObject(), {0.5f, 0.5f}, {400.0f, 80.0f})->gameObject()->AddComponent<UIText>();
  field->textComponent = label;
  // The limit counts characters, not bytes: the first character typed below takes three bytes in
  // UTF-8 but uses up one of the four places, so only the final letter is dropped.
  field->characterLimit = 4;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& text) { ended = text; });

  // Typed before the field has focus; this text must neither appear now nor turn up once the field
  // is focused.
  Input::AddInputString("ignored");
  Frame();
  EXPECT_EQ(field->text, "");
  Tap(CENTRE);
  ASSERT_TRUE(field->isFocused());
  Input::AddInputString("阿Bcde");
  Frame();
  EXPECT_EQ(field->text, "阿Bcd");
  EXPECT_EQ(label->text, "阿Bcd");
  // Held for one frame and then released, which removes a single character.
  Input::SetKey(KeyCode::Backspace, true);
  Frame();
  Input::SetKey(KeyCode::Backspace, false);
  Frame();
  EXPECT_EQ(field->text, "阿Bc");
  // A press elsewhere ends the edit.
  Tap(CENTRE + Vector2(0.0f, 500.0f));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "阿Bc");
}

}  // namespace
