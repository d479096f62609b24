/*
 * Builds a table of cell offsets from the grid's width, height and cell size, and answers world
 * positions from it. Each size setter rebuilds the whole table through Refresh, so GetPositions
 * only reads it. There the manual list is checked against the table, while the automatic path
 * draws cells from it at random.
 */
#include "gameplay/towers/grid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Quillon::Towers {

void Grid::SetCellWidth(int width) {
  _cellWidth = width;
  Refresh();
}

void Grid::SetCellHeight(int height) {
  _cellHeight = height;
  Refresh();
}

void Grid::SetCellSize(float size) {
  _cellSize = size;
  Refresh();
}

void Grid::Refresh() {
  _cellsOffset.clear();
  // The table is already cleared here, so with no columns the automatic mode answers nothing and
  // any manual cell is refused.
  if (_cellWidth <= 0) return;
  // Width 3 and size 2 give a start of -2, so the columns stand at x = -2, 0 and 2; five rows then
  // run from z = -2 to 6.
  const float start = -0.5f * _cellSize * static_cast<float>(_cellWidth - 1);
  // A negative height counts as 0: the columns exist but hold no cells.
  const int rows = std::max(_cellHeight, 0);
  _cellsOffset.resize(static_cast<std::size_t>(_cellWidth));
  for (int i = 0; i < _cellWidth; ++i) {
    auto& column = _cellsOffset[static_cast<std::size_t>(i)];
    column.reserve(static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j)
      column.emplace_back(start + static_cast<float>(i) * _cellSize, 0.0f,
                          start + static_cast<float>(j) * _cellSize);
  }
}

std::vector<Engine::Vector3> Grid::GetPositions(int count) const {
  // The position is added on each call, so moving the grid needs no Refresh. Its rotation and
  // scale are not applied.
  const Engine::Vector3 origin = transform().Position();
  std::vector<Engine::Vector3> result;
  if (_isManualMode) {
    result.reserve(_manualCells.size());
    for (const CellInfo& cell : _manualCells) {
      // The tests on _x must come first, because they guard the index into the table that the last
      // test on _y uses.
      const bool inside = cell._x >= 0 && cell._x < static_cast<int>(_cellsOffset.size()) && cell._y >= 0 &&
                          cell._y < static_cast<int>(_cellsOffset[static_cast<std::size_t>(cell._x)].size());
      if (!inside)
        throw std::out_of_range("Grid.GetPositions: a manual cell lies outside the " +
                                std::to_string(_cellWidth) + " x " + std::to_string(_cellHeight) +
                                " grid (got " + std::to_string(cell._x) + ", " + std::to_string(cell._y) +
                                ")");
      result.push_back(origin +
                       _cellsOffset[static_cast<std::size_t>(cell._x)][static_cast<std::size_t>(cell._y)]);
    }
    return result;
  }

  std::vector<Engine::Vector3> remaining;
  for (const auto& column : _cellsOffset)
    for (const Engine::Vector3& offset : column) remaining.push_back(origin + offset);
  Engine::Random& random = world().RandomNumbers();
  while (static_cast<int>(result.size()) < count && !remaining.empty()) {
    // The draw must stay below the upper bound given to Range, since an index equal to the size
    // would lie past the end.
    const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(remaining.size())));
    result.push_back(remaining[index]);
    // Removing the drawn cell keeps the results distinct and lets the loop end when the grid runs
    // out.
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return result;
}

}  // namespace Quillon::Towers
