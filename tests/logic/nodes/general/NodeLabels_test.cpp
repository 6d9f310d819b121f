/*
 * Builds a node for each label case and compares what info() returns with the expected text. Types
 * whose label depends on a reference, such as a target object or a bookmark, appear both without
 * it and with it, so the fallback text is checked too. The nodes are only configured and the graph
 * is not started, so info() has to work from the settings alone.
 */
#include "engine/ui/Canvas.h"
#include "logic/GraphBuilder.h"
#include "logic/nodes/general/Delay.h"
#include "logic/nodes/general/KeyInputNode.h"
#include "logic/nodes/general/MaterialBlendAction.h"
#include "logic/nodes/general/ObjectActivator.h"
#include "logic/nodes/general/PlayBookmark.h"
#include "logic/nodes/general/ScreenFade.h"
#include "logic/nodes/general/SetCanvasGroupInteractable.h"

namespace logic_test {
namespace {

// Labels built from settings, with and without their references.
TEST_F(GraphTest, LabelsNameTheirSettings) {
  auto* delay = AddNode<Delay>("");
  delay->time = 0.25f;
  auto* frames = AddNode<Delay>("");
  // A whole number prints without decimals: 3.0 in frames reads "3 fr", while 0.25 in the default
  // unit reads "0.25 s".
  frames->time = 3.0f;
  frames->timeUnits = Delay::TimeUnit::Frames;
  auto* key = AddNode<KeyInputNode>("");
  auto* space = AddNode<KeyInputNode>("");
  space->keyCode = KeyCode::Space;
  auto* activator = AddNode<ObjectActivator>("");
  auto* activateDoor = AddNode<ObjectActivator>("");
  activateDoor->action = ObjectActivator::Action::Activate;
  activateDoor->target = Make("Door");
  auto* group = AddNode<SetCanvasGroupInteractable>("");
  auto* menuGroup = AddNode<SetCanvasGroupInteractable>("");
  menuGroup->canvasGroup = Make("Menu")->AddComponent<UICanvasGroup>();
  menuGroup->interactable = true;
  auto* play = AddNode<PlayBookmark>("");
  auto* playIntro = AddNode<PlayBookmark>("");
  // The part after the dot in the label of playIntro, "Graph.Intro", is this name.
  auto* intro = AddNode<Bookmark>("Intro");
  playIntro->bookmark = intro;
  auto* blend = AddNode<MaterialBlendAction>("");
  auto* blendBlock = AddNode<MaterialBlendAction>("");
  blendBlock->targetObject = Make("Block");
  // With an empty name the label falls back to "ScreenFade"; a given name replaces it whole.
  auto* fade = AddNode<ScreenFade>("");
  auto* namedFade = AddNode<ScreenFade>("Fade to black");

  const std::vector<std::pair<Node*, std::string>> cases = {
      {delay, "Delay 0.25 s"},
      {frames, "Delay 3 fr"},
      {key, "Key \"\""},
      {space, "Key \"Space\""},
      {activator, "Deactivate Null"},
      {activateDoor, "Activate Door"},
      {group, "Canvas Group: False"},
      {menuGroup, "Menu canvas group: True"},
      {play, "Play Bookmark"},
      {playIntro, "Graph.Intro"},
      {blend, "Material Blend > <unknown>"},
      {blendBlock, "Material Blend > Block"},
      {fade, "ScreenFade"},
      {namedFade, "Fade to black"},
  };
  for (const auto& [node, label] : cases) EXPECT_EQ(node->info(), label);
}

}  // namespace
}  // namespace logic_test
