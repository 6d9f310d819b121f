#include "world/nav/NavBlockerPlane.h"
#include "world/support/NavFixture.h"

namespace {

class NavServiceTest : public NavFixture {};

TEST_F(NavServiceTest, WithoutACameraRigItLogsOnceAndStaysInert) {
  DestroyImmediate(rig->gameObject());
  LogCapture capture;
  AddNav();
  NavFace* a = Flat({0, 0, 0});
  Flat({1, 0, 0});
  Frames(3);
  EXPECT_EQ(capture.Count(LogLevel::Error,
                          "Nav No Camera Controller Found! Probably need to add Brisel camera prefab to scene!"),
            1u);
  EXPECT_TRUE(nav->isInert());
  EXPECT_TRUE(nav->navLinks.empty());
  EXPECT_TRUE(a->edges[kRight]->connectedEdges.empty());
}

TEST_F(NavServiceTest, InitialisesOnceWhoeverReachesItFirst) {
  EXPECT_EQ(NavService::Instance(), nullptr);  // no service, no log, no rig needed
  AddNav();
  EXPECT_FALSE(nav->isInitialised());  // waking fills the slot only
  EXPECT_EQ(NavService::Peek(), nav);
  EXPECT_FALSE(nav->isInitialised());
  Flat({0, 0, 0});  // its edges reach Instance first
  EXPECT_TRUE(nav->isInitialised());
  LogCapture capture;
  Frame();
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(NavServiceTest, FacesThatTouchLinkFacingAndBothEdgesAreMarkedDownward) {
  AddNav();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({1, 0, 0});
  Frame();
  NavEdgeLink* link = LinkOf(a->edges[kRight], b->edges[kLeft]);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->navLinkType, static_cast<int>(NavEdgeLink::NavLinkType::Flat));
  EXPECT_TRUE(link->connectionResults->IsConnectionFacing());
  EXPECT_TRUE(a->edges[kRight]->flatEdgeConnectedDownwards);
  EXPECT_TRUE(b->edges[kLeft]->flatEdgeConnectedDownwards);
  EXPECT_EQ(nav->navLinks.size(), 1u);
  EXPECT_EQ(a->edges[kRight]->connectedEdges, std::vector<NavEdge*>{b->edges[kLeft]});
}

TEST_F(NavServiceTest, FacesFarApartInTheWorldLinkWhereTheyMeetOnScreen) {
  UseIsometricCamera();
  AddNav();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat(Vector3(1, 0, 0) + Vector3(1, -1, 1) * 3.0f);  // far below and behind, flush on screen
  NavFace* lonely = Flat({20, 0, 0});
  Frame();
  NavEdgeLink* link = LinkOf(a->edges[kRight], b->edges[kLeft]);
  ASSERT_NE(link, nullptr);
  EXPECT_FALSE(link->connectionResults->closeInWorldSpace);
  EXPECT_EQ(link->a, a->edges[kRight]);  // the nearer edge is the tested one
  for (NavEdge* edge : lonely->edges) EXPECT_TRUE(edge->connectedEdges.empty());

  // A closed edge that looks toward the camera only links what really touches it.
  Frame();
  a->edges[kBack]->isClosedEdge = true;
  NavFace* behind = Flat(Vector3(0, 0, -1) + Vector3(1, -1, 1) * 2.0f);  // deeper than a
  nav->DirtyAllNavFaces();
  nav->UpdateFaceCameraPositionAndEdgeVectors();
  nav->Reconfigure();
  ASSERT_TRUE(a->edges[kBack]->isCameraFacing);
  EXPECT_EQ(LinkOf(a->edges[kBack], behind->edges[kFront]), nullptr);
  EXPECT_NE(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
}

TEST_F(NavServiceTest, OnlyNormalBlockersVetoLinks) {
  struct Case {
    int type;
    bool enabled;
    bool linked;
  };
  for (const Case& c : {Case{1, true, false}, Case{2, true, true}, Case{4 | 2, true, true}, Case{7, false, true}}) {
    world.Renew();
    SetUp();
    GameObject* wall = Make("Wall");
    wall->transform()->SetPosition({0.5f, 0, 0});
    wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // its local z runs along world x
    auto* plane = wall->AddComponent<NavBlockerPlane>();
    plane->type = c.type;
    AddNav();
    NavFace* a = Flat({0, 0, 0});
    NavFace* b = Flat({1, 0, 0});
    plane->SetEnabled(c.enabled);
    Frame();
    EXPECT_EQ(LinkOf(a->edges[kRight], b->edges[kLeft]) != nullptr, c.linked) << "type " << c.type;
    faces.clear();
  }
}

TEST_F(NavServiceTest, BlockersAddedAfterInitialisationAreNeverConsulted) {
  AddNav();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({1, 0, 0});
  GameObject* wall = Make("Wall");
  wall->transform()->SetPosition({0.5f, 0, 0});
  wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  wall->AddComponent<NavBlockerPlane>();
  Frame();
  EXPECT_NE(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
}

TEST_F(NavServiceTest, LinksFollowMovedFacesOnlyInContinuousMode) {
  for (bool continuous : {false, true}) {
    world.Renew();
    SetUp();
    AddNav(continuous);
    NavFace* a = Flat({0, 0, 0});
    NavFace* b = Flat({1, 0, 0});
    Frame();
    ASSERT_NE(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
    b->UpdatePositionAndRotation({0, 0, 1}, Quaternion::identity);
    b->dirty = true;
    Frame();
    EXPECT_EQ(LinkOf(a->edges[kRight], b->edges[kLeft]) != nullptr, !continuous) << continuous;
    EXPECT_EQ(LinkOf(a->edges[kFront], b->edges[kBack]) != nullptr, continuous) << continuous;
    faces.clear();
  }
}

TEST_F(NavServiceTest, EqualDepthsKeepRegistrationOrder) {
  AddNav();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({5, 0, 0});
  Frame();
  std::vector<NavEdge*> expected;
  for (NavFace* f : {a, b})
    for (NavEdge* e : f->edges)
      if (e->faceCameraDepth == 0.0f) expected.push_back(e);
  std::vector<NavEdge*> actual;
  for (NavEdge* e : nav->navEdges)
    if (e->faceCameraDepth == 0.0f) actual.push_back(e);
  EXPECT_EQ(actual, expected);
}

// Zone columns truncate toward zero: edges meeting up to one zone beyond the grid's left border still link;
// further out they have no zone and no link.
TEST_F(NavServiceTest, FacesMeetingJustBeyondTheLeftBorderStillLink) {
  AddNav();
  NavFace* a = Flat({-35.8f, 0, 0});  // right edge at -35.3
  NavFace* b = Flat({-34.8f, 0, 0});
  NavFace* c = Flat({-37.1f, 0, 0});  // right edge at -36.6, beyond the margin
  NavFace* d = Flat({-36.1f, 0, 0});
  Frame();
  EXPECT_NE(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
  EXPECT_EQ(LinkOf(c->edges[kRight], d->edges[kLeft]), nullptr);
}

TEST_F(NavServiceTest, CullingRemovesUnlinkedEdgesForGoodButKeepsEdgesOutsideTheGrid) {
  AddNav();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({1, 0, 0});
  NavFace* offGrid = Flat({34.8f, 0, 0});  // its right edge lies past the grid
  a->cullUnusedEdges = true;
  offGrid->cullUnusedEdges = true;
  Frame();
  ASSERT_EQ(a->edges.Length(), 1);
  EXPECT_EQ(a->edges[0]->connectedEdges, std::vector<NavEdge*>{b->edges[kLeft]});
  EXPECT_EQ(offGrid->edges.Length(), 1);
  EXPECT_EQ(offGrid->edges[0]->screenZone, nullptr);
  EXPECT_EQ(nav->edgeCount(), 4 + 1 + 1);
  nav->UnRegisterNavFace(a);
  nav->RegisterNavFace(a);
  EXPECT_EQ(nav->edgeCount(), 6);
}

TEST_F(NavServiceTest, UnregisteredFacesKeepTheirLinksUntilTheNextRebuild) {
  AddNav(true);
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({1, 0, 0});
  Frame();
  nav->UnRegisterNavFace(b);
  nav->UnRegisterNavFace(b);  // twice changes nothing
  EXPECT_NE(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
  Frame();
  EXPECT_EQ(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
}

// A rebuild after links were made or edges dropped outside it writes every edge again: edges that are no
// longer registered lose what they hold, and the registered ones hold this rebuild's links, whoever made the
// links they held before.
TEST_F(NavServiceTest, ARebuildAfterOutsideLinkingEmptiesUnregisteredEdgesAndWritesTheRest) {
  struct Case {
    const char* name;
    bool unregistered;  // the third face leaves before the edit
    std::function<void(NavFace& b, NavFace& c)> edit;
  };
  const Case cases[] = {
      {"a face unregistered", true, [](NavFace&, NavFace&) {}},
      {"an unregistered face linked by hand",
       true,
       [this](NavFace& b, NavFace& c) {
         nav->CheckEdgeAgainstSet(c.edges[kLeft], {b.edges[kRight]});
         ASSERT_EQ(c.edges[kLeft]->connectedEdges, std::vector<NavEdge*>{b.edges[kRight]});
       }},
      {"every link made again by hand, all pairs",
       false,
       [this](NavFace&, NavFace&) {
         nav->ClearLinks();
         nav->InsertionSortNavEdges();
         nav->ResetEdgesAndAssignZones();
         for (NavEdge* edge : nav->navEdges)
           if (!edge->flatEdgeConnectedDownwards && edge->screenZone != nullptr) nav->CheckEdgeAgainstSet(edge, nav->navEdges);
       }},
  };
  // Side by side in one level; each case's faces link only among themselves.
  AddNav(true);
  float x = 0.0f;
  std::size_t links = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavFace* a = Flat({x, 0, 0});
    NavFace* b = Flat({x + 1, 0, 0});
    NavFace* third = Flat({x + 2, 0, 0});
    x += 6.0f;
    Frame();
    ASSERT_EQ(third->edges[kLeft]->connectedEdges, std::vector<NavEdge*>{b->edges[kRight]});
    if (c.unregistered) {
      nav->UnRegisterNavFace(third);
      Frame();
    }
    c.edit(*b, *third);
    Frame();
    EXPECT_EQ(a->edges[kRight]->connectedEdges, std::vector<NavEdge*>{b->edges[kLeft]});
    EXPECT_EQ(b->edges[kLeft]->connectedEdges, std::vector<NavEdge*>{a->edges[kRight]});
    EXPECT_EQ(LinkOf(a->edges[kRight], b->edges[kLeft]), LinkOf(b->edges[kLeft], a->edges[kRight]));
    if (c.unregistered) {
      EXPECT_TRUE(b->edges[kRight]->connectedEdges.empty());
      for (NavEdge* edge : third->edges) EXPECT_TRUE(edge->connectedEdges.empty());
    } else {
      EXPECT_EQ(b->edges[kRight]->connectedEdges, std::vector<NavEdge*>{third->edges[kLeft]});
      EXPECT_EQ(third->edges[kLeft]->connectedEdges, std::vector<NavEdge*>{b->edges[kRight]});
      EXPECT_NE(LinkOf(b->edges[kRight], third->edges[kLeft]), nullptr);
    }
    links += c.unregistered ? 1u : 2u;
    EXPECT_EQ(nav->navLinks.size(), links);
  }
}

// Frees its faces as it is destroyed, as a chunk of level geometry does.
class FaceOwner : public Component {
 public:
  std::vector<std::unique_ptr<NavFace>> faces;
  void OnDestroy() override { faces.clear(); }
};

TEST_F(NavServiceTest, AnUnregisteredFaceFreedAfterTheServiceWithinOneDestroyTouchesNothingOfIt) {
  AddNav();
  auto* owner = nav->gameObject()->AddComponent<FaceOwner>();  // destroyed right after the service
  Flat({0, 0, 0});
  for (const Vector3& at : {Vector3(1, 0, 0), Vector3(2, 0, 0)}) {
    owner->faces.push_back(std::make_unique<NavFace>(at, Quaternion::identity, true, false));
    nav->RegisterNavFace(owner->faces.back().get());
  }
  Frame();
  ASSERT_FALSE(faces[0]->edges[kRight]->connectedEdges.empty());
  // Unregistered faces keep their links and zones until the next rebuild; the service goes first.
  for (const auto& face : owner->faces) nav->UnRegisterNavFace(face.get());
  DestroyImmediate(nav->gameObject());
  EXPECT_TRUE(owner->faces.empty());
  EXPECT_TRUE(faces[0]->edges[kRight]->connectedEdges.empty());
  nav = nullptr;
  Frame();
}

// A scene with two services: the second takes the slot, and faces registered before stay with the first.
TEST_F(NavServiceTest, AFaceUnregisteredThroughASecondServiceLeavesTheListOfTheOneItJoined) {
  NavService* first = AddNav();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({1, 0, 0});
  Frame();
  NavService* second = AddNav();
  ASSERT_EQ(NavService::Instance(), second);
  second->UnRegisterNavFace(a);
  EXPECT_EQ(first->navFaces, std::vector<NavFace*>{b});
  EXPECT_EQ(b->registryIndex(), 0);
  EXPECT_EQ(a->registryIndex(), -1);
  EXPECT_TRUE(second->navFaces.empty());
  second->RegisterNavFace(a);  // free to join the second now
  EXPECT_EQ(second->navFaces, std::vector<NavFace*>{a});
  faces.clear();  // both freed while listed: each service lets go of its own
  EXPECT_TRUE(first->navFaces.empty());
  EXPECT_TRUE(second->navFaces.empty());
  DestroyImmediate(first->gameObject());
  DestroyImmediate(second->gameObject());
  nav = nullptr;
  Frame();
}

TEST_F(NavServiceTest, DestroyingAFaceDropsEveryLinkToIt) {
  AddNav();
  NavFace* a = Flat({0, 0, 0});
  Flat({1, 0, 0});
  Frame();
  ASSERT_EQ(nav->navLinks.size(), 1u);
  faces.pop_back();  // the face and its edges are gone
  EXPECT_TRUE(nav->navLinks.empty());
  EXPECT_TRUE(a->edges[kRight]->connectedEdges.empty());
  EXPECT_EQ(nav->edgeCount(), 4);
  nav->Reconfigure();  // nothing left pointing at freed edges
  EXPECT_TRUE(nav->navLinks.empty());
}

TEST_F(NavServiceTest, ADryPoolSkipsPairsAndSaysSoOncePerRebuild) {
  AddNav(true);
  nav->navEdgeLinkPoolSize = 2;
  for (int i = 0; i < 6; ++i) Flat({static_cast<float>(i), 0, 0});
  LogCapture capture;
  Frame();
  EXPECT_EQ(nav->navLinks.size(), 2u);
  EXPECT_TRUE(nav->lastRebuild().poolRanDry);
  const std::size_t perFrame = capture.Count(LogLevel::Error, "pool ran dry");
  EXPECT_EQ(perFrame, 2u);  // the start's rebuild and the first final update
  Frame();
  EXPECT_EQ(capture.Count(LogLevel::Error, "pool ran dry"), 3u);
}

}  // namespace
