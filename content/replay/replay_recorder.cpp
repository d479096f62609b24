/*
 * Builds a recording in memory as one ordered list of records, written out only by Finish. Input
 * events come in through the tap, while BeforeStep and AfterStep add the frame, level-end and hash
 * records around each step. The order of the list is the timeline: an input record has no time of
 * its own and belongs where it stands between two Frame records. Texts and touch sets vary in
 * size, so they go into side lists and their record holds an index.
 */
#include "content/replay/replay_recorder.h"

#include <chrono>

#include "content/replay/state_hash.h"
#include "platform/scene/world.h"
#include "platform/services/application.h"

namespace Content::Replay {

ReplayRecorder::ReplayRecorder(std::uint64_t seed, std::vector<StoredPreference> store) {
  // Floored to whole seconds, because that is all wallClockSeconds keeps: the live clock then
  // starts at exactly the time the recording stores.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  _file.version = Engine::Application::Version();
  _file.seed = seed;
  _file.wallClockSeconds = now.time_since_epoch().count();
  _file.store = std::move(store);
  _clock = std::make_shared<Engine::ManualWallClock>(Engine::WallTime(now));
}

ReplayRecorder::~ReplayRecorder() {
  if (_world != nullptr) _world->InputState().SetTap(nullptr);
}

void ReplayRecorder::Attach(Engine::World& world) {
  _world = &world;
  world.InputState().SetTap(this);
  _watch = std::make_unique<LevelEndWatch>(world, _frame);
}

void ReplayRecorder::Add(RecordKind kind, std::uint8_t code, float x, float y) {
  ReplayRecord record;
  record.kind = kind;
  record.code = code;
  record.x = x;
  record.y = y;
  _file.records.push_back(record);
}

void ReplayRecorder::BeforeStep(float dt) {
  // Counted before the step, so the first frame is 1 and the first hash comes after frame 60, not
  // at 0.
  ++_frame;
  Add(RecordKind::Frame, 0, dt);
  // The cast cuts the step to whole ticks of the system clock, so a replay has to convert dt the
  // same way to reach the same times.
  _clock->Advance(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(dt)));
}

void ReplayRecorder::AfterStep() {
  if (_watch)
    for (std::string& line : _watch->Take()) {
      ReplayRecord record;
      record.kind = RecordKind::LevelEnd;
      // The size before the push is the position the line will take. Level-end lines and typed
      // texts share this list: a text followed by a level end get 0 and 1.
      record.index = static_cast<std::uint32_t>(_file.texts.size());
      _file.texts.push_back(std::move(line));
      _file.records.push_back(record);
    }
  // Taken after the step, so the hash covers what frame 60, 120 and so on did. Once detached there
  // is no world to hash.
  if (_world != nullptr && _frame % kHashEvery == 0) {
    ReplayRecord record;
    record.kind = RecordKind::Hash;
    record.index = _frame;
    record.hash = StateHash(*_world);
    _file.records.push_back(record);
  }
}

// Can be called more than once: with the pointer cleared, a later call or the destructor leaves
// the world alone.
void ReplayRecorder::Detach() {
  if (_world != nullptr) _world->InputState().SetTap(nullptr);
  _world = nullptr;
  _watch.reset();
}

void ReplayRecorder::Finish(const std::filesystem::path& path) {
  // Detached first, so that no input event can land behind the End record, whose index is the
  // number of frames recorded.
  Detach();
  ReplayRecord end;
  end.kind = RecordKind::End;
  end.index = _frame;
  _file.records.push_back(end);
  WriteReplay(path, _file);
}

void ReplayRecorder::MouseMoved(Engine::Vector2 screen) {
  // Empty until the first move, so the first position is recorded wherever it is, even at (0, 0).
  if (_pointer && *_pointer == screen) return;
  _pointer = screen;
  Add(RecordKind::MouseMove, 0, screen.x, screen.y);
}

void ReplayRecorder::MouseButton(int button, bool down) {
  Add(down ? RecordKind::MouseDown : RecordKind::MouseUp, static_cast<std::uint8_t>(button));
}

void ReplayRecorder::Key(Engine::KeyCode key, bool down) {
  Add(down ? RecordKind::KeyDown : RecordKind::KeyUp, static_cast<std::uint8_t>(key));
}

void ReplayRecorder::Touches(const std::vector<Engine::Touch>& touches) {
  ReplayRecord record;
  record.kind = RecordKind::Touches;
  record.index = static_cast<std::uint32_t>(_file.touchSets.size());
  _file.touchSets.push_back(touches);
  _file.records.push_back(record);
}

void ReplayRecorder::TouchSupported(bool supported) {
  Add(RecordKind::TouchSupported, supported ? 1 : 0);
}

void ReplayRecorder::Text(std::string_view text) {
  ReplayRecord record;
  record.kind = RecordKind::Text;
  record.index = static_cast<std::uint32_t>(_file.texts.size());
  _file.texts.emplace_back(text);
  _file.records.push_back(record);
}

}  // namespace Content::Replay
