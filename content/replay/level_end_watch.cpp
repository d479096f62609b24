/*
 * Turns the win and fail events of the game loop into one JSON line each, kept in _lines until
 * Take hands them over and leaves the list empty.
 */
#include "content/replay/level_end_watch.h"

#include <utility>

#include "content/autoplay/level_report.h"
#include "content/autoplay/level_view.h"
#include "content/level/level_context.h"
#include "framework/events/event_manager.h"
#include "framework/levels/level_manager.h"
#include "platform/json/json.h"

namespace Content::Replay {

LevelEndWatch::LevelEndWatch(Engine::World& world, const std::uint32_t& frame)
    : _world(world), _frame(frame) {
  EventManager::Add(GameStatesEM::OnWin, Engine::Delegate<void()>([this] { Ended(true); })).AddTo(_disposal);
  EventManager::Add(GameStatesEM::OnFail, Engine::Delegate<void()>([this] { Ended(false); }))
      .AddTo(_disposal);
}

// Both handlers capture this, so they must be gone before the members they write to are.
LevelEndWatch::~LevelEndWatch() {
  _disposal.Dispose();
}

std::vector<std::string> LevelEndWatch::Take() {
  return std::exchange(_lines, {});
}

// The frame is read through the reference at the moment of the event, so the counter must outlive
// this object.
void LevelEndWatch::Ended(bool won) {
  Engine::Json line{{"event", "level_end"},
                    {"frame", _frame},
                    {"level_index", Main::Levels::LevelManager::CurrentLevelIndex()}};
  const auto& data = Main::Levels::LevelManager::CurrentLevelData();
  line["level"] = data ? data->Name() : std::string();
  line["result"] = won ? "win" : "fail";
  Autoplay::LevelContextView view(_world);
  // Without a level context the line is still written, only without the three fields below.
  if (const Level::LevelContext* context = view.Context()) {
    line["enemies_total"] = context->Assets().enemiesTotalCount->Value();
    line["enemies_alive"] = context->Assets().enemiesAliveCount->Value();
    line["road_length"] = Autoplay::RoundedTo(context->RoadLength(), 3);
  }
  _lines.push_back(line.dump());
}

}  // namespace Content::Replay
