#pragma once
// Grid: the field of cells the towers stand on.
//
// Cells are laid out in `CellWidth()` columns along world x and `CellHeight()` rows along world z,
// `CellSize()` apart. Column i, row j sits at offset (s + i × size, 0, s + j × size) from the grid's
// position, with s = −0.5 × size × (width − 1) on both axes. The start is computed from the width
// alone on purpose: the grid is centred on x, and on z only when it is square, so a grid with more
// rows than columns reaches further towards +z. Placed levels rely on this layout.

#include <vector>

#include "platform/json/json.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace Quillon::Towers {

/// One cell picked by hand: column `_x`, row `_y`.
struct CellInfo {
  int _x = 0;
  int _y = 0;

  friend bool operator==(const CellInfo&, const CellInfo&) = default;

  QUILLON_FIELDS(CellInfo, _x, _y)
};

class Grid : public Engine::Component {
 public:
  /// Number of columns, along world x (default 2). Changing it recomputes the offsets.
  int CellWidth() const { return _cellWidth; }
  void SetCellWidth(int width);
  /// Number of rows, along world z (default 2). Changing it recomputes the offsets.
  int CellHeight() const { return _cellHeight; }
  void SetCellHeight(int height);
  /// Distance between neighbouring cells (default 1). Changing it recomputes the offsets.
  float CellSize() const { return _cellSize; }
  void SetCellSize(float size);
  /// When set, GetPositions answers the manual cells only, in list order.
  bool IsManualMode() const { return _isManualMode; }
  void SetManualMode(bool manual) { _isManualMode = manual; }
  const std::vector<CellInfo>& ManualCells() const { return _manualCells; }
  void SetManualCells(std::vector<CellInfo> cells) { _manualCells = std::move(cells); }

  /// Computes the cell offsets again from the current sizes (done on creation and by every setter).
  void Refresh();
  /// The offsets from the grid's position: `CellWidth()` columns of `CellHeight()` cells each; empty
  /// when the width is 0 or less.
  const std::vector<std::vector<Engine::Vector3>>& CellsOffset() const { return _cellsOffset; }

  /// World positions of cells. Manual mode: every manual cell in list order, whatever `count` is
  /// (throws std::out_of_range for a manual cell outside the grid). Otherwise up to `count` distinct
  /// cells in random order (the world's random numbers), all of them when `count` exceeds the grid.
  std::vector<Engine::Vector3> GetPositions(int count) const;

 protected:
  void OnCreated() override { Refresh(); }

 private:
  int _cellWidth = 2;
  int _cellHeight = 2;
  float _cellSize = 1.0f;
  bool _isManualMode = false;
  std::vector<CellInfo> _manualCells;
  std::vector<std::vector<Engine::Vector3>> _cellsOffset;
};

}  // namespace Quillon::Towers
