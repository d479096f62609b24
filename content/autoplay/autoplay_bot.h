#pragma once
// AutoplayBot: plays one level as a player's finger would, through the world's Input in screen space.
//
// Call BeforeFrame once before every frame of the level (it feeds the pointer for the coming frame,
// as the front-end does between frames). It
//   1. waits until a stroke may begin, plans a road with PlanRoad from the road's start past the
//      towers, and draws it: pointer down on the start, one move per frame along the road
//      (kStrokeStep units apart), pointer up at its end;
//   2. once the path is built, watches the living enemies and, when the densest group the blast
//      could catch (at the positions their current velocities give at the blast) stops growing, or
//      the column's head nears the base, presses the grenade button, drags the finger to that group
//      over a few frames and releases;
//   3. then only watches. A stroke cancelled by the level (the drawing starts over) is drawn again.
// All its choices come from the level, its seed and its style. The style can make it a poor player
// on purpose (a straight road, no grenade), which is how the levels are shown to be losable.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "content/autoplay/level_view.h"
#include "platform/core/enum_names.h"
#include "platform/math/math.h"

namespace Engine {
class World;
}

namespace Content::Autoplay {

/// Planned: the road PlanRoad finds. Straight: from the road's start straight towards the bottom of
/// the screen (−z), as long as the level allows and the ground holds: the road of a careless player.
QUILLON_ENUM(RoadStyle, Planned, Straight);

/// The mistakes of a human player, all off by default (the bot then plays its best). The simulated
/// players of the balancing simulator draw these from their skill.
struct BotNoise {
  /// Units the finger wanders sideways from the planned road (a smooth wave along it).
  float wobble = 0.0f;
  /// Share of the planned road drawn before the finger lifts (an early lift below 1), in (0, 1].
  float liftAt = 1.0f;
  /// Chance that each tower is overlooked when the road is planned, in [0, 1].
  float missTowerChance = 0.0f;
  /// Seconds the throw misjudges the blast's moment by (positive: the enemies are led too far).
  float grenadeTiming = 0.0f;
  /// Units between the aimed point and the point the grenade is released at.
  float aimError = 0.0f;
  /// Seconds before the finger starts the road, and added to the first look before a throw.
  float reaction = 0.0f;
};

struct BotStyle {
  RoadStyle road = RoadStyle::Planned;
  /// Whether the bot throws the level's grenade.
  bool grenade = true;
  BotNoise noise{};
};

class AutoplayBot {
 public:
  /// Units the finger moves along the road per frame.
  static constexpr float kStrokeStep = 0.35f;
  /// Frames from pressing the grenade button to releasing the grenade.
  static constexpr int kAimFrames = 8;

  explicit AutoplayBot(std::uint64_t seed = 1, BotStyle style = {})
      : _seed(seed), _style(style), _noiseState(seed ^ 0x9E3779B97F4A7C15ull) {}

  /// Feeds the pointer for the coming frame of the level seen through `view`.
  void BeforeFrame(Engine::World& world, const ILevelView& view);

  /// The road drawn last (start first), empty before the first stroke.
  const std::vector<Engine::Vector3>& PlannedRoad() const { return _road; }
  /// Whether the grenade has been released.
  bool GrenadeThrown() const { return _phase == Phase::Done; }
  /// Where the grenade was aimed, once thrown.
  std::optional<Engine::Vector3> GrenadeTarget() const { return _grenadeTarget; }

 private:
  enum class Phase { WaitForDrawing, Drawing, WaitForPath, Watching, Aiming, Done };

  struct Group {
    Engine::Vector3 center{0.0f};
    int count = 0;
  };

  void Plan(const ILevelView& view);
  void Draw(Engine::World& world, const ILevelView& view);
  void Watch(Engine::World& world, const ILevelView& view);
  void Aim(Engine::World& world, const ILevelView& view);
  /// The densest group at the enemies' positions `horizon` seconds ahead.
  Group DensestGroup(const ILevelView& view, float horizon) const;
  void TrackEnemies(const ILevelView& view, float dt);
  /// The stroke with the style's sideways wobble (its first point stays on the road's start).
  void Wobble(const Engine::Bounds& area);
  /// A uniform number in [0, 1) from the bot's own stream of noise.
  float NextUniform();

  std::uint64_t _seed;
  BotStyle _style;
  std::uint64_t _noiseState = 0;
  float _waitedSeconds = 0.0f;
  Engine::Vector3 _aimOffset{0.0f};
  Phase _phase = Phase::WaitForDrawing;
  std::vector<Engine::Vector3> _road;
  std::vector<Engine::Vector3> _stroke;
  std::size_t _strokeIndex = 0;
  Engine::Vector3 _roadEnd{0.0f};
  int _plans = 0;

  std::map<std::uintptr_t, Engine::Vector3> _lastPositions;
  std::map<std::uintptr_t, Engine::Vector3> _velocities;
  float _watchSeconds = 0.0f;
  int _peakCount = 0;
  int _aimFrame = 0;
  Engine::Vector2 _aimFrom{0.0f};
  std::optional<Engine::Vector3> _grenadeTarget;
};

}  // namespace Content::Autoplay
