/*
 * Rebuilds the recorded session in a world of its own and walks the records in file order. Input
 * records only change the input state; the next Frame record steps the world with it, and Hash and
 * LevelEnd records compare the result. LevelEndWatch supplies the lines of ended levels, which
 * wait in _ended until LevelEnd records match them one by one. The first mismatch returns at once,
 * so later records are not played.
 */
#include "content/replay/replay_player.h"

#include <fmt/format.h>

#include <chrono>
#include <deque>
#include <memory>
#include <ostream>

#include "content/replay/level_end_watch.h"
#include "content/replay/replay_recorder.h"
#include "content/replay/state_hash.h"
#include "content/scenes/game_scenes.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/pointer_events.h"

namespace Content::Replay {

namespace {

class Player {
 public:
  Player(const ReplayFile& file, std::ostream& out) : _file(file), _out(out) {}

  int Run(const ReplayOptions& options) {
    auto store = std::make_shared<Engine::MemoryPreferenceStore>();
    Restore(_file.store, *store);
    Engine::WorldOptions worldOptions;
    worldOptions.seed = _file.seed;
    worldOptions.preferences = store;
    worldOptions.wallClock = _clock = std::make_shared<Engine::ManualWallClock>(
        Engine::WallTime(std::chrono::seconds(_file.wallClockSeconds)));
    Engine::World world(worldOptions);
    // The recording runs created the pointer events first, before anything else asked for them.
    Engine::PointerEvents::Of(world);
    // Declared after world, so it is destroyed first and stops listening while the world still
    // exists.
    LevelEndWatch watch(world, _frame);
    Content::Scenes::RegisterGameScenes();
    if (options.attach) options.attach(world);
    world.SceneManagement().StartUp(std::string(Content::Scenes::kBootScene));

    Engine::Input& input = world.InputState();
    for (const ReplayRecord& record : _file.records) {
      switch (record.kind) {
        case RecordKind::Frame:
          // A LevelEnd record follows the frame that ended the level, so a line still waiting when
          // the next frame begins has no match in the recording.
          if (!_ended.empty())
            return Diverges(
                fmt::format("a level ended that the recording does not have: {}", _ended.front()));
          // Counted before the step, so a level that ends inside it reports this frame's number;
          // the first frame is 1. The clock also moves first, so the step sees the time after its
          // own time step.
          ++_frame;
          _clock->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
              std::chrono::duration<double>(record.x)));
          world.Step(record.x);
          for (std::string& line : watch.Take()) {
            _out << line << '\n';
            _ended.push_back(std::move(line));
          }
          // Lines may still wait in _ended here, so kReplayStopped says nothing about whether this
          // frame agrees.
          if (options.afterFrame && !options.afterFrame(world)) return kReplayStopped;
          break;
        case RecordKind::MouseMove:
          input.SetMousePosition({record.x, record.y});
          break;
        case RecordKind::MouseDown:
          input.PressMouse(record.code);
          break;
        case RecordKind::MouseUp:
          input.ReleaseMouse(record.code);
          break;
        case RecordKind::KeyDown:
          input.PressKey(static_cast<Engine::KeyCode>(record.code));
          break;
        case RecordKind::KeyUp:
          input.ReleaseKey(static_cast<Engine::KeyCode>(record.code));
          break;
        case RecordKind::Text:
          // DecodeReplay sets these indexes itself while it fills the lists, so texts and
          // touchSets are read without a bounds check.
          input.AddText(_file.texts[record.index]);
          break;
        case RecordKind::Touches:
          input.SetTouches(_file.touchSets[record.index]);
          break;
        case RecordKind::TouchSupported:
          input.SetTouchSupported(record.code != 0);
          break;
        case RecordKind::Hash: {
          // A hash belongs to the frame just stepped. With another frame number the two states
          // would not be comparable, so this is checked before the state is hashed.
          if (record.index != _frame)
            return Diverges(fmt::format("the recording has a state hash of frame {} here", record.index));
          const std::uint64_t hash = StateHash(world);
          if (hash != record.hash)
            return Diverges(
                fmt::format("the state hash is {:#018x}, the recording has {:#018x}", hash, record.hash));
          ++_hashes;
          break;
        }
        case RecordKind::LevelEnd: {
          const std::string& recorded = _file.texts[record.index];
          if (_ended.empty())
            return Diverges(fmt::format("a level the recording ends did not end: {}", recorded));
          // Whole lines are compared as text, frame number included, so the same win one frame
          // later diverges.
          if (_ended.front() != recorded)
            return Diverges(
                fmt::format("the level ended as {}; the recording has {}", _ended.front(), recorded));
          _ended.pop_front();
          ++_levelEnds;
          break;
        }
        case RecordKind::End:
          // No further Frame record comes to catch an unmatched level end of the last frame, so it
          // is checked here.
          if (!_ended.empty())
            return Diverges(
                fmt::format("a level ended that the recording does not have: {}", _ended.front()));
          break;
      }
    }
    _out << fmt::format("Replay: agrees with the recording: {} frames, {} state hashes, {} level end{}\n",
                        _frame, _hashes, _levelEnds, _levelEnds == 1 ? "" : "s");
    return kReplayAgrees;
  }

 private:
  int Diverges(const std::string& what) {
    _out << fmt::format("Replay: diverges at frame {}: {}\n", _frame, what);
    return kReplayDiverges;
  }

  const ReplayFile& _file;
  std::ostream& _out;
  std::shared_ptr<Engine::ManualWallClock> _clock;
  std::uint32_t _frame = 0;
  int _hashes = 0;
  int _levelEnds = 0;
  std::deque<std::string> _ended;
};

}  // namespace

int PlayReplay(const ReplayFile& file, std::ostream& out, const ReplayOptions& options) {
  Player player(file, out);
  return player.Run(options);
}

}  // namespace Content::Replay
