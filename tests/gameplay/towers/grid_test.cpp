/*
 * Checks how a grid turns width, height and cell size into positions, how it hands them out at
 * random or from a manual list, and how a spawner uses them for towers and the base. The first
 * test pins the cells to literal coordinates; most later ones take the full cell list from the
 * grid itself and compare results with it. The templates given to the spawner build real towers
 * and bases wired to the fixture's enemy list and signals.
 */
#include "gameplay/towers/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "gameplay/towers/tower_independent.h"
#include "gameplay/towers/tower_spawner.h"
#include "tests/gameplay/support/towers_scene.h"

namespace {

using Engine::Vector3;
using Quillon::Towers::CellInfo;
using Quillon::Towers::Grid;

// Compares the two lists regardless of order but with duplicates counted, by sorting both on x,
// then y, then z. The vectors are taken by value so that sorting leaves the caller's order intact.
bool SameCells(std::vector<Vector3> a, std::vector<Vector3> b) {
  auto less = [](Vector3 p, Vector3 q) { return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z); };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  return a == b;
}

class GridTest : public Testing::Towers::TowersTest {
 protected:
  // Each call adds another grid object to the world, so the cases of a table do not reuse one
  // another's grid.
  Grid& MakeGrid(int width, int height, float size = 1.0f, Vector3 at = {0, 0, 0}) {
    Engine::GameObject& object = world().CreateObject("Grid");
    object.transform().SetPosition(at);
    Grid& grid = object.AddComponent<Grid>();
    grid.SetCellWidth(width);
    grid.SetCellHeight(height);
    grid.SetCellSize(size);
    return grid;
  }
  /// Every cell's world position, columns outer, rows inner.
  static std::vector<Vector3> Cells(const Grid& grid) {
    std::vector<Vector3> cells;
    for (const auto& column : grid.CellsOffset())
      for (Vector3 offset : column) cells.push_back(grid.transform().Position() + offset);
    return cells;
  }
};

TEST_F(GridTest, CellsStartFromTheWidthOnBothAxes) {
  // The expected cells start at -(width - 1) / 2 * size on both axes, so a grid is centred on z
  // only when it is square. For 3 x 1 with size 2 at (10, 1, 5) the start is -2: x runs 8, 10, 12
  // and the single row lies at z = 5 - 2 = 3.
  const struct {
    const char* name;
    int width;
    int height;
    float size;
    Vector3 at;
    std::vector<Vector3> cells;
  } cases[] = {
      {"2 x 2", 2, 2, 1, {0, 0, 0}, {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}},
      {"2 x 3 reaches further towards +z",
       2,
       3,
       1,
       {0, 0, 0},
       {{-0.5f, 0, -0.5f},
        {-0.5f, 0, 0.5f},
        {-0.5f, 0, 1.5f},
        {0.5f, 0, -0.5f},
        {0.5f, 0, 0.5f},
        {0.5f, 0, 1.5f}}},
      {"3 x 1, size 2, raised and moved", 3, 1, 2, {10, 1, 5}, {{8, 1, 3}, {10, 1, 3}, {12, 1, 3}}},
      {"no columns, no cells", 0, 3, 1, {0, 0, 0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Grid& grid = MakeGrid(c.width, c.height, c.size, c.at);
    // An exact comparison, order included: the rows of one column come before the next column.
    EXPECT_EQ(Cells(grid), c.cells);
    EXPECT_EQ(grid.CellsOffset().size(), static_cast<std::size_t>(std::max(c.width, 0)));
  }
}

TEST_F(GridTest, RandomPositionsAreDistinctCellsAndNeverMoreThanTheGrid) {
  Grid& grid = MakeGrid(2, 2);
  const std::vector<Vector3> all = Cells(grid);
  const struct {
    const char* name;
    int count;
    std::size_t expected;
  } cases[] = {{"all four", 4, 4}, {"more than the grid", 6, 4}, {"fewer", 3, 3}, {"none", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vector3> positions = grid.GetPositions(c.count);
    // The count is capped by the grid: asking for 6 positions of a 2 x 2 grid gives 4.
    ASSERT_EQ(positions.size(), c.expected);
    for (Vector3 p : positions) EXPECT_EQ(std::count(positions.begin(), positions.end(), p), 1);
    for (Vector3 p : positions) EXPECT_NE(std::find(all.begin(), all.end(), p), all.end());
    // Only when as many positions are expected as there are cells must each cell turn up; a
    // smaller count may pick any subset.
    if (c.expected == all.size()) {
      EXPECT_TRUE(SameCells(positions, all));
    }
  }
  // The order is random: some run of the four differs from the grid's own order.
  bool shuffled = false;
  // Stops at the first run whose order differs. If all 24 orders are equally likely, twenty runs
  // in grid order by chance are practically impossible.
  for (int i = 0; i < 20 && !shuffled; ++i) shuffled = grid.GetPositions(4) != all;
  EXPECT_TRUE(shuffled);
}

TEST_F(GridTest, ManualCellsComeInListOrderWhateverTheCount) {
  Grid& grid = MakeGrid(2, 3, 1.0f, {0, 0, 10});
  grid.SetManualMode(true);
  grid.SetManualCells({{1, 2}, {0, 0}, {1, 2}});
  // Cell {1, 2} is column 1, row 2. With the start at -0.5 and the grid at z = 10 it lies at x =
  // -0.5 + 1 = 0.5 and z = 10 - 0.5 + 2 = 11.5. The repeated entry stays repeated, and the
  // requested count is ignored in manual mode.
  const std::vector<Vector3> expected{{0.5f, 0, 11.5f}, {-0.5f, 0, 9.5f}, {0.5f, 0, 11.5f}};
  EXPECT_EQ(grid.GetPositions(1), expected);
  EXPECT_EQ(grid.GetPositions(10), expected);

  // A width of 2 allows columns 0 and 1 only. The bad cell is accepted when set; the exception
  // comes when positions are requested.
  grid.SetManualCells({{0, 0}, {2, 0}});
  EXPECT_THROW(grid.GetPositions(2), std::out_of_range);
}

TEST_F(GridTest, TheSpawnerPlacesAtMostItsCountOfTowersOnCellsAndTheBaseWhereAsked) {
  Grid& grid = MakeGrid(2, 2, 4.0f);
  const std::vector<Vector3> all = Cells(grid);
  Engine::GameObject& spawnerObject = world().CreateObject("Towers");
  auto& spawner = spawnerObject.AddComponent<Quillon::Towers::TowerSpawner>();
  spawner.SetGrid(&grid);
  spawner.SetTowerTemplate(Engine::Template("Tower", [this](Engine::GameObject& root) {
    Quillon::Towers::BuildTower(root, {.enemyLayer = Testing::Towers::kEnemyLayer}, enemies, stopShooting);
  }));
  spawner.SetBaseTemplate(Engine::Template("PlayerBase", [this](Engine::GameObject& root) {
    Quillon::Towers::BuildPlayerBase(root, {.enemyLayer = Testing::Towers::kEnemyLayer}, enemies, levelFinish,
                                     stopShooting);
  }));

  const struct {
    const char* name;
    int count;
    std::size_t placed;
  } cases[] = {{"fewer than the cells", 3, 3}, {"more than the cells", 6, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Towers of the previous case are removed first, so the second case counts its own 4 and not
    // also the 3 before it. The list is copied because destroying children changes the list being
    // walked.
    const std::vector<Engine::Transform*> previous = spawnerObject.transform().Children();
    for (Engine::Transform* child : previous) world().DestroyImmediate(child->gameObject());
    spawner.SetCount(c.count);
    spawner.Spawn();
    std::vector<Vector3> placed;
    for (Engine::Transform* child : spawnerObject.transform().Children()) {
      EXPECT_NE(child->gameObject().GetComponent<Quillon::Towers::TowerIndependent>(), nullptr);
      EXPECT_EQ(child->Rotation(), Engine::kIdentity);
      placed.push_back(child->Position());
    }
    ASSERT_EQ(placed.size(), c.placed);
    for (Vector3 p : placed) EXPECT_EQ(std::count(placed.begin(), placed.end(), p), 1);
    for (Vector3 p : placed) EXPECT_NE(std::find(all.begin(), all.end(), p), all.end());
  }

  spawner.SpawnBase({3, 0, 7});
  // The base is expected as the newest child of the same object that holds the towers.
  Engine::Transform& base = *spawnerObject.transform().Children().back();
  EXPECT_NE(base.gameObject().GetComponent<Quillon::Towers::PlayerBase>(), nullptr);
  // The base goes exactly where asked and is not snapped to a cell: this grid's cells lie at x and
  // z of -2 and 2.
  EXPECT_EQ(base.Position(), Vector3(3, 0, 7));
}

TEST_F(GridTest, TheBaseNeverStandsOnATowerButBackAlongTheRoadAtTheNearestClearSpot) {
  // Two cells 6 apart, at (-3, 0, -3) and (3, 0, -3). With a count of 2 both are taken, so the
  // cell list below doubles as the list of tower positions.
  Grid& grid = MakeGrid(2, 1, 6.0f);
  const std::vector<Vector3> cells = Cells(grid);
  ASSERT_EQ(cells.size(), 2u);
  Engine::GameObject& spawnerObject = world().CreateObject("Towers");
  auto& spawner = spawnerObject.AddComponent<Quillon::Towers::TowerSpawner>();
  spawner.SetGrid(&grid);
  spawner.SetCount(2);
  spawner.SetTowerTemplate(Engine::Template("Tower", [this](Engine::GameObject& root) {
    Quillon::Towers::BuildTower(root, {.enemyLayer = Testing::Towers::kEnemyLayer}, enemies, stopShooting);
  }));
  spawner.Spawn();
  const float clearance = spawner.BaseClearance();
  // Distance to the closest tower on the ground plane; height is left out.
  auto nearestTower = [&](Vector3 p) {
    float best = 1e9f;
    for (Vector3 c : cells) best = std::min(best, glm::length(Engine::Vector2(c.x - p.x, c.z - p.z)));
    return best;
  };

  // A road that runs straight at the first tower and ends on it.
  const Vector3 tower = cells[0];
  const Vector3 start = tower + Vector3{0, 0, -10};
  const std::vector<Vector3> road{start, tower + Vector3{0, 0, -5}, tower + Vector3{0, 0, -1}};
  const Vector3 spot = spawner.BaseSpot(tower + Vector3{0.3f, 0, 0}, road);
  // The two bounds pin the spot between the clearance and 0.25 beyond it, which leaves room for a
  // search in steps but not for a jump back to the road's start, 10 away.
  EXPECT_GE(nearestTower(spot), clearance - 1e-4f);
  EXPECT_LT(nearestTower(spot), clearance + 0.25f) << "the nearest clear spot, not the road's start";
  // The tolerance covers the 0.3 by which the requested end lies beside the road.
  EXPECT_NEAR(spot.x, tower.x, 0.31f) << "on the road";

  // A clear end stays where the road ends; a road with no clear spot takes the farthest one.
  const Vector3 clear = tower + Vector3{0, 0, -4};
  // This spot is 4 from the first tower and about 7.2 from the second. It must come back
  // unchanged, which holds only while the clearance is not above 4.
  EXPECT_EQ(spawner.BaseSpot(clear, road), clear);
  // The request is on the tower itself and the road's single point is 1 away, too close as well.
  // That point is still the farthest choice, so it is returned.
  const Vector3 cramped = spawner.BaseSpot(tower, {tower + Vector3{0, 0, -1}});
  EXPECT_NEAR(glm::length(cramped - (tower + Vector3{0, 0, -1})), 0.0f, 1e-4f);
}

}  // namespace
