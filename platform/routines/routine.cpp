#include "platform/routines/routine.h"

#include <algorithm>
#include <utility>

#include "platform/core/guard.h"
#include "platform/scene/component.h"
#include "platform/time/time.h"

namespace Engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& promise = h.promise();
  RoutineState* shared = promise.state;
  if (promise.continuation && shared != nullptr && !shared->error) {
    shared->leaf = promise.continuation;
    return promise.continuation;
  }
  if (shared != nullptr && !promise.continuation) shared->done = true;
  if (shared != nullptr && shared->error) shared->done = true;
  return std::noop_coroutine();
}

struct RoutineScheduler::Entry {
  std::uint64_t id = 0;
  Ref<Component> owner;
  bool hasOwner = false;
  Routine routine;
  std::unique_ptr<RoutineState> state;
  bool running = false;
  bool stopped = false;
};

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

std::int64_t RoutineScheduler::CurrentFrame() const { return _time.FrameCount(); }
double RoutineScheduler::ScaledNow() const { return _time.Now(); }
double RoutineScheduler::RealNow() const { return _time.UnscaledNow(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = _nextId++;
  entry->owner = owner;
  entry->hasOwner = owner != nullptr;
  entry->state = std::make_unique<RoutineState>();
  entry->state->scheduler = this;
  entry->routine = std::move(routine);
  entry->routine._handle.promise().state = entry->state.get();
  entry->state->leaf = entry->routine._handle;
  RoutineHandle handle{entry->id};
  Entry& ref = *entry;
  _entries.push_back(std::move(entry));
  // Run to the first wait now: the caller expects what comes before the first wait to have happened.
  ++_walking;
  Drive(ref);
  --_walking;
  Compact();
  return handle;
}

void RoutineScheduler::Drive(Entry& entry) {
  entry.running = true;
  entry.state->wait = {};
  entry.state->leaf.resume();
  entry.running = false;
  if (entry.state->error) {
    // The routine caught nothing: what it threw ends it, and the guard logs it.
    std::exception_ptr error = std::exchange(entry.state->error, nullptr);
    auto where = [&] {
      return entry.owner ? "a timed routine of " + entry.owner->TypeName() : std::string("a timed routine");
    };
    Guard(where, [&] { std::rethrow_exception(error); });
    entry.stopped = true;
  }
  if (entry.state->done) entry.stopped = true;
}

void RoutineScheduler::Compact() {
  // A running routine's frame is freed once it has suspended; the others at once.
  if (_walking == 0)
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : _entries)
    if (e->id == handle.id) e->stopped = true;
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : _entries)
    if (e->hasOwner && e->owner.Get() == owner) e->stopped = true;
  Compact();
}

void RoutineScheduler::StopEverything() {
  for (auto& e : _entries) e->stopped = true;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const std::unique_ptr<Entry>& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t RoutineScheduler::Count(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const std::unique_ptr<Entry>& e) {
    return !e->stopped && (owner == nullptr || (e->hasOwner && e->owner.Get() == owner));
  }));
}

void RoutineScheduler::Resume() {
  const std::int64_t frame = _time.FrameCount();
  // Routines started during this walk are in the list but began waiting this frame: they are skipped.
  const std::size_t count = _entries.size();
  ++_walking;
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *_entries[i];
    if (e.stopped) continue;
    if (e.hasOwner && !e.owner) {
      e.stopped = true;
      continue;
    }
    const RoutineWait& wait = e.state->wait;
    if (e.state->suspendedFrame >= frame) continue;
    bool ready = false;
    switch (wait.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame: ready = true; break;
      case RoutineWait::Kind::ScaledTime: ready = _time.Now() >= wait.until - 1e-9; break;
      case RoutineWait::Kind::RealTime: ready = _time.UnscaledNow() >= wait.until - 1e-9; break;
      case RoutineWait::Kind::Condition:
        // A condition that throws ends its routine, like an exception inside it.
        if (!Guard("the wait condition of a timed routine",
                   [&] { ready = !wait.condition || wait.condition(); }))
          e.stopped = true;
        break;
    }
    if (ready && !e.stopped) Drive(e);
  }
  --_walking;
  Compact();
}

}  // namespace Engine
