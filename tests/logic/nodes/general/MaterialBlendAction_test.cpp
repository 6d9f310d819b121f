/*
 * Plays a MaterialBlendAction and watches both its status and the slots that MaterialBlendService
 * gives to renderers. The node asks the service to blend the target towards the end material and
 * stays Running until that is done, or finishes at once in fast-forward. The graph is started in
 * SetUp, so tests change the node's fields afterwards and play it again.
 */
#include "logic/nodes/general/MaterialBlendAction.h"
#include "engine/render/MeshRenderer.h"
#include "logic/GraphBuilder.h"
#include "presentation/effects/MaterialBlendService.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class MaterialBlendActionTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    blends = Make("Blends")->AddComponent<MaterialBlendService>();
    end.name = "Glow";
    target = Make("Block");
    own = target->AddComponent<MeshRenderer>();
    child = Make("Child", target)->AddComponent<MeshRenderer>();
    blend = AddNode<MaterialBlendAction>("blend");
    blend->targetObject = target;
    blend->endMaterial = &end;
    blend->duration = 0.5f;
    StartGraph();
  }
  // The slot a renderer blends in: blending it again keeps its slot.
  int SlotOf(Renderer* renderer) { return blends->BlendMaterial(renderer, &probe, 10.0f); }

  MaterialBlendService* blends = nullptr;
  Material end;
  Material probe;
  GameObject* target = nullptr;
  MeshRenderer* own = nullptr;
  MeshRenderer* child = nullptr;
  MaterialBlendAction* blend = nullptr;
};

TEST_F(MaterialBlendActionTest, RunsUntilTheBlendHasFinished) {
  service->PlayFromNode(blend);
  EXPECT_EQ(blend->status, Status::Running);
  // The blend lasts 0.5 s, or 30 frames. After 20 frames it is at 0.333 s and still going; after
  // 40 it is at 0.667 s and over.
  Frames(20);
  EXPECT_EQ(blend->status, Status::Running);
  Frames(20);
  EXPECT_EQ(blend->status, Status::Finish);
  EXPECT_FALSE(service->isPlaying());
}

TEST_F(MaterialBlendActionTest, BlendsTheTargetsOwnRendererOrItsWholeHierarchy) {
  service->PlayFromNode(blend);
  EXPECT_EQ(SlotOf(own), 0);
  EXPECT_EQ(SlotOf(child), 1);  // a new slot: the child was not blended

  Frames(60);
  blend->findAllRenderersInTargetHierarchy = true;
  // The old service still holds the probe blends, since one second has passed out of ten. A new
  // one hands out slots from 0 again, and the node has to use it once the old one is destroyed.
  MaterialBlendService* fresh = Make("Fresh")->AddComponent<MaterialBlendService>();
  DestroyImmediate(blends);
  blends = fresh;
  service->PlayFromNode(blend);
  EXPECT_EQ(SlotOf(own), 0);
  EXPECT_EQ(SlotOf(child), 1);
  EXPECT_EQ(SlotOf(Make("Other")->AddComponent<MeshRenderer>()), 2);
}

TEST_F(MaterialBlendActionTest, AReplayEndsTheBlendInsideTheCall) {
  ScopedFastForward fastForward;
  service->PlayFromNode(blend);
  EXPECT_EQ(blend->status, Status::Finish);
  EXPECT_FALSE(service->isPlaying());
}

TEST_F(MaterialBlendActionTest, MissingTargetMaterialOrServiceFails) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
  };
  // The service case must stay last: the loop restores the target and the material before each
  // case, but a destroyed service is not brought back.
  const std::vector<Case> cases = {
      {"target", [&] { blend->targetObject = nullptr; }},
      {"material", [&] { blend->endMaterial = nullptr; }},
      {"service", [&] { DestroyImmediate(blends); }},
  };
  for (const Case& c : cases) {
    blend->targetObject = target;
    blend->endMaterial = &end;
    c.breakIt();
    LogCapture capture;
    service->PlayFromNode(blend);
    EXPECT_EQ(blend->status, Status::Error) << c.what;
    // Exactly one error is expected, so the node must stop at the first thing it finds missing and
    // not log again further on.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << c.what << "\n" << capture.Dump();
  }
}

}  // namespace
}  // namespace logic_test
