/*
 * Tests how the camera-space grid maps a position to a zone, joins neighbouring zones across their
 * borders and gathers each zone's edges in depth order. The fixture starts a nav service and
 * points at its grid, and tests place hand-made edges on it without running a frame. Tests that
 * check neighbours or edge sets repeat the steps of a rebuild in order: fill and sort the
 * service's edge list, assign edges to zones, then configure the neighbours.
 */
#include <cmath>
#include <limits>
#include <random>

#include "world/support/NavFixture.h"

namespace {

class ScreenZoneTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    AddNav();
    // Adding the service only fills the instance slot; this call initialises it, which has to
    // happen before a test uses the grid.
    NavService::Instance();
    grid = &nav->camNavSpace;
  }
  // An edge at a camera-space point, on a face of its own at depth z.
  NavEdge* EdgeAt(float x, float y, float z = 0.0f) {
    // Camera-space values are written straight into the face and edge, so no camera conversion is
    // involved. The returned pointer stays good until owned is cleared, because the face takes
    // over the edge and growing the vector does not move the faces.
    owned.push_back(std::make_unique<NavFace>());
    NavFace* face = owned.back().get();
    face->cameraSpacePosition = {x, y, z};
    std::vector<std::unique_ptr<NavEdge>> one;
    one.push_back(std::make_unique<NavEdge>(face, Vector3::zero, Quaternion::identity));
    one.back()->cameraSpacePosition = {x, y, z};
    one.back()->faceCameraDepth = z;
    face->SetEdges(std::move(one));
    return face->edges[0];
  }
  void TearDown() override {
    // The faces go before the fixture's own teardown; left to the member's destructor, they would
    // outlive it.
    owned.clear();
    NavFixture::TearDown();
  }
  // Points into the service object, so it must not be used once nav is destroyed.
  CameraNavSpace* grid = nullptr;
  std::vector<std::unique_ptr<NavFace>> owned;
};

TEST_F(ScreenZoneTest, PositionsFindTheirZoneAndOutsideTheGridFindsNone) {
  struct Case {
    float x, y;
    int column, row;  // -1: outside
  };
  // With two zones per unit on a 70 by 125 grid, column is (x + 35) * 2 and row is (y + 62.5) * 2,
  // both truncated. So 34.99 gives 139.98 and column 139, while 35 gives 140, one past the last.
  const Case cases[] = {
      {0, 0, 70, 125},         {-35, -62.5f, 0, 0},   {34.99f, 62.49f, 139, 249},
      {35, 0, -1, -1},         {0, 62.5f, -1, -1},    {-34.9f, 0.2f, 0, 125},
      // Truncation toward zero: up to one zone beyond the left or lower border still lands in column or row 0.
      {-35.3f, 0, 0, 125},     {0, -62.6f, 70, 0},    {-35.45f, -62.95f, 0, 0},
      // Beyond that margin there is no zone.
      {-35.6f, 0, -1, -1},     {0, -63.1f, -1, -1},
  };
  for (const Case& c : cases) {
    ScreenZone* zone = grid->GetZoneContainingPosition(c.x, c.y);
    if (c.column < 0) {
      EXPECT_EQ(zone, nullptr) << c.x << ", " << c.y;
      continue;
    }
    ASSERT_NE(zone, nullptr) << c.x << ", " << c.y;
    EXPECT_EQ(zone->coord.x, c.column);
    EXPECT_EQ(zone->coord.y, c.row);
    // Zone (70, 125) hashes to 125070. Such a key is unique only below 1000 columns.
    EXPECT_EQ(zone->coord.hash, c.column + c.row * 1000);
  }
  NavEdge* outside = EdgeAt(-35.6f, 0);
  grid->AssignToScreenZone(outside);
  EXPECT_EQ(outside->screenZone, nullptr);
  EXPECT_TRUE(grid->usedScreenZones().empty());
  NavEdge* inMargin = EdgeAt(-35.3f, 0);
  grid->AssignToScreenZone(inMargin);
  ASSERT_NE(inMargin->screenZone, nullptr);
  EXPECT_EQ(inMargin->screenZone->coord.x, 0);
  EXPECT_EQ(grid->usedScreenZones().size(), 1u);
}

TEST_F(ScreenZoneTest, ZoneCoordinatesTruncateTowardZero) {
  EXPECT_EQ(grid->ZoneXCoordinate(0.0f), 70);
  EXPECT_EQ(grid->ZoneYCoordinate(0.0f), 125);
  EXPECT_EQ(grid->ZoneXCoordinate(-35.3f), 0);  // -0.6
  EXPECT_EQ(grid->ZoneXCoordinate(-35.6f), -1);  // -1.2
  EXPECT_EQ(grid->ZoneYCoordinate(-62.6f), 0);
  // The coordinate functions do not clamp: 140 is one past the last column, and the caller has to
  // check the range.
  EXPECT_EQ(grid->ZoneXCoordinate(35.0f), 140);
}

TEST_F(ScreenZoneTest, CellSearchMatchesTheTruncatedCoordinatesEverywhere) {
  // The cell as the coordinates spell it: truncated toward zero, in floats, none off the grid.
  auto plainCell = [this](float x, float y) {
    // NaN fails every comparison, so it would slip through the range check below and reach the
    // integer cast.
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    const float fx = std::trunc((x + static_cast<float>(grid->screenZoneUnitWidth) / 2.0f) *
                                static_cast<float>(grid->numZonesPerUnit));
    const float fy = std::trunc((y + static_cast<float>(grid->screenZoneUnitHeight) / 2.0f) *
                                static_cast<float>(grid->numZonesPerUnit));
    // The range is checked while the values are still floats, since 3e38 does not fit an int.
    // Truncating -0.6 gives -0.0, which is not less than zero, so the margin counts as column or
    // row 0.
    if (fx < 0.0f || fy < 0.0f || fx >= static_cast<float>(grid->columns()) || fy >= static_cast<float>(grid->rows()))
      return -1;
    // Cells are numbered row by row: (70, 125) is 125 * 140 + 70 = 17570.
    return static_cast<int>(fy) * grid->columns() + static_cast<int>(fx);
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // These sit on both sides of each limit: -35.5 gives exactly -1 and no cell, the next float
  // toward zero gives column 0.
  std::vector<float> xs = {0.0f,   -0.0f,  -35.0f, -35.5f, std::nextafter(-35.5f, 0.0f), std::nextafter(-35.5f, -36.0f),
                           35.0f,  std::nextafter(35.0f, 0.0f), 3e38f, -3e38f, 1e10f, inf, -inf, nan};
  std::vector<float> ys = {0.0f, -62.5f, -63.0f, std::nextafter(-63.0f, 0.0f), 62.5f, std::nextafter(62.5f, 0.0f), 3e38f, nan, -inf};
  for (const float x : xs)
    for (const float y : ys) EXPECT_EQ(grid->CellContainingPosition(x, y), plainCell(x, y)) << x << ", " << y;
  // The fixed seed lets a failing point come back on a rerun, and the range reaches past the grid
  // on all four sides.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> wide(-80.0f, 80.0f);
  for (int i = 0; i < 20000; ++i) {
    const float x = wide(random);
    const float y = wide(random);
    ASSERT_EQ(grid->CellContainingPosition(x, y), plainCell(x, y)) << x << ", " << y;
  }
}

TEST_F(ScreenZoneTest, WideGridsNeverAliasCells) {
  // 1200 columns: a key of column + row x 1000 would make (1000, 0) and (0, 1) the same cell.
  grid->screenZoneUnitWidth = 600;
  grid->screenZoneUnitHeight = 2;
  // New sizes take effect for the zones only when they are built again.
  grid->CreateZonesDictionary(nav);
  ScreenZone* far = grid->GetZone(1000, 0);
  ScreenZone* up = grid->GetZone(0, 1);
  ASSERT_NE(far, nullptr);
  ASSERT_NE(up, nullptr);
  EXPECT_NE(far, up);
  // x is 200.1, so (200.1 + 300) * 2 = 1000.2 gives column 1000, and (-0.9 + 1) * 2 = 0.2 gives
  // row 0.
  EXPECT_EQ(grid->GetZoneContainingPosition(-300 + 500.1f, -0.9f), far);
}

TEST_F(ScreenZoneTest, BadGridSettingsFallBackToTheDefaults) {
  grid->numZonesPerUnit = 0;
  LogCapture capture;
  grid->CreateZonesDictionary(nav);
  EXPECT_EQ(capture.Count(LogLevel::Error, "CameraNavSpace"), 1u);
  EXPECT_EQ(grid->columns(), 140);
  EXPECT_EQ(grid->rows(), 250);
}

// Zone (70, 125) spans camera space [0, 0.5) x [0, 0.5).
TEST_F(ScreenZoneTest, EdgesNearABorderBringInTheZonesAcrossIt) {
  struct Case {
    float x, y;
    std::vector<std::pair<int, int>> neighbours;  // column, row offsets
  };
  // An edge 0.05 from a border brings in the zone across it, one 0.2 away does not. Near a corner
  // the diagonal zone joins too, and the order is checked: column, row, diagonal.
  const Case cases[] = {
      {0.05f, 0.2f, {{-1, 0}}},
      {0.05f, 0.05f, {{-1, 0}, {0, -1}, {-1, -1}}},
      {0.45f, 0.2f, {{1, 0}}},
      {0.2f, 0.46f, {{0, 1}}},
      {0.2f, 0.2f, {}},
  };
  for (const Case& c : cases) {
    // Every case lands in zone (70, 125), so edges left from earlier cases would bring in their
    // neighbours as well.
    grid->ClearUsedZones();
    NavEdge* edge = EdgeAt(c.x, c.y);
    grid->AssignToScreenZone(edge);
    ASSERT_NE(edge->screenZone, nullptr);
    grid->SetNeighbourZones(edge->screenZone, 0.5f, 0.5f);
    ASSERT_EQ(edge->screenZone->numNeighbouringZones, static_cast<int>(c.neighbours.size())) << c.x << ", " << c.y;
    for (std::size_t i = 0; i < c.neighbours.size(); ++i) {
      const ScreenZone* n = edge->screenZone->neighbouringZones[i];
      EXPECT_EQ(n->coord.x, 70 + c.neighbours[i].first);
      EXPECT_EQ(n->coord.y, 125 + c.neighbours[i].second);
    }
  }
}

TEST_F(ScreenZoneTest, OnlyMutualNeighboursRemain) {
  NavEdge* nearBorder = EdgeAt(0.45f, 0.2f);  // zone (70,125) wants (71,125)
  NavEdge* farFromIt = EdgeAt(0.8f, 0.2f);    // zone (71,125) has no edge near their border
  NavEdge* mutualA = EdgeAt(2.45f, 0.2f);     // zones (74,125) and (75,125) want each other
  NavEdge* mutualB = EdgeAt(2.55f, 0.2f, -1.0f);
  nav->navEdges = {nearBorder, farFromIt, mutualA, mutualB};
  nav->InsertionSortNavEdges();
  for (NavEdge* e : {nearBorder, farFromIt, mutualA, mutualB}) grid->AssignToScreenZone(e);
  // Zone (71, 125) has its edge at 0.8, which is 0.3 from the shared border at 0.5, so it does not
  // ask for (70, 125) and the one-sided wish is dropped.
  grid->ConfigureScreenZoneNeighbours();
  EXPECT_EQ(nearBorder->screenZone->numNeighbouringZones, 0);
  EXPECT_EQ(farFromIt->screenZone->numNeighbouringZones, 0);
  ASSERT_EQ(mutualA->screenZone->numNeighbouringZones, 1);
  EXPECT_EQ(mutualA->screenZone->neighbouringZones[0], mutualB->screenZone);
  // The merged set is in depth order, not own edges first: mutualB at -1 comes before mutualA at
  // 0.
  EXPECT_EQ(mutualB->screenZone->edgeSetWithNeighbours, (std::vector<NavEdge*>{mutualB, mutualA}));
  EXPECT_EQ(nearBorder->screenZone->edgeSetWithNeighbours, std::vector<NavEdge*>{nearBorder});
}

TEST_F(ScreenZoneTest, EdgeSetsFollowTheRebuildsDepthOrder) {
  NavEdge* deep = EdgeAt(0.2f, 0.2f, 5.0f);
  NavEdge* nearer = EdgeAt(0.3f, 0.2f, 1.0f);
  NavEdge* nearest = EdgeAt(0.25f, 0.3f, -2.0f);
  std::vector<NavEdge*> order = {deep, nearer, nearest};
  nav->navEdges = order;
  nav->InsertionSortNavEdges();
  EXPECT_EQ(nav->navEdges, (std::vector<NavEdge*>{nearest, nearer, deep}));
  for (NavEdge* e : order) grid->AssignToScreenZone(e);  // assigned out of depth order on purpose
  grid->ConfigureScreenZoneNeighbours();
  EXPECT_EQ(deep->screenZone->edgeSetWithNeighbours, (std::vector<NavEdge*>{nearest, nearer, deep}));
}

TEST_F(ScreenZoneTest, ComparerWorksInThousandthsOfAUnit) {
  NavEdgeComparer comparer;
  NavEdge* a = EdgeAt(0, 0, 0.0f);
  struct Case {
    float depthB;
    int expected;
  };
  // The result is the depth of a minus that of b, times 1000, as an integer. A gap of 0.0005
  // becomes 0 and counts as equal; 0.002 becomes -2.
  for (const Case& c : {Case{0.0005f, 0}, Case{0.002f, -2}, Case{-0.002f, 2}}) {
    NavEdge* b = EdgeAt(0, 0, c.depthB);
    EXPECT_EQ(comparer.Compare(*a, *b), c.expected) << c.depthB;
  }
}

TEST_F(ScreenZoneTest, ContainedEdgesRemoveAndNeighboursIndex) {
  ScreenZone* zone = grid->GetZone(3, 3);
  NavEdge* a = EdgeAt(0, 0);
  NavEdge* b = EdgeAt(0, 0);
  // AddEdge does not look at the position: both edges are at the origin, far from zone (3, 3).
  zone->AddEdge(a);
  // Removing an edge the zone does not hold changes nothing.
  zone->RemoveContainedEdge(b);
  EXPECT_EQ(zone->numContainedEdges, 1);
  zone->AddEdge(b);
  zone->RemoveContainedEdge(a);
  ASSERT_EQ(zone->numContainedEdges, 1);
  EXPECT_EQ(zone->containedEdge(0), b);
  ScreenZone* other = grid->GetZone(4, 3);
  EXPECT_EQ(zone->GetNeigbourIndex(other), -1);
  zone->AddNeighbouringZone(other);
  EXPECT_EQ(zone->GetNeigbourIndex(other), 0);
  zone->RemoveNeighbour(0);
  EXPECT_EQ(zone->numNeighbouringZones, 0);
  EXPECT_EQ(zone->ToString(), "ScreenZone: (3,3)");
}

TEST_F(ScreenZoneTest, ACrowdedZoneKeepsEveryEdgeAndWarnsOnce) {
  LogCapture capture;
  std::vector<NavEdge*> edges;
  for (int i = 0; i < 45; ++i) edges.push_back(EdgeAt(0.2f, 0.2f, static_cast<float>(i)));
  nav->navEdges = edges;
  nav->InsertionSortNavEdges();
  for (NavEdge* e : edges) grid->AssignToScreenZone(e);
  ScreenZone* zone = edges[0]->screenZone;
  ASSERT_EQ(zone->numContainedEdges, 45);
  EXPECT_EQ(zone->containedEdge(44), edges[44]);
  grid->ConfigureScreenZoneNeighbours();
  EXPECT_EQ(zone->edgeSetWithNeighbours.size(), 45u);
  zone->RemoveContainedEdge(edges[10]);
  // Removal closes the gap by moving later edges down one place, so the last goes from 44 to 43.
  EXPECT_EQ(zone->containedEdge(43), edges[44]);
  grid->ClearUsedZones();
  // The zone passes 40 edges a second time here, yet the warning count must stay at one.
  for (NavEdge* e : edges) grid->AssignToScreenZone(e);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "holds more than 40 edges"), 1u);
}

}  // namespace
