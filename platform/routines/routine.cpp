#include "platform/routines/routine.h"

#include <algorithm>
#include <utility>

#include "platform/core/guard.h"
#include "platform/core/prefetch.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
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
  const Component* ownerKey = nullptr;  // the owner's address, the key of its routines in _byOwner
  bool hasOwner = false;
  Routine routine;
  std::unique_ptr<RoutineState> state;
  bool running = false;
  bool stopped = false;
  bool freed = false;  // its frame is gone; the entry leaves _entries at the next sweep

  static void* operator new(std::size_t size) { return Detail::KindStore::ForSize(size).Allocate(); }
  static void operator delete(void* memory) noexcept { Detail::KindStore::Free(memory); }
};

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {}

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
}

std::int64_t RoutineScheduler::CurrentFrame() const {
  return _time.FrameCount();
}
double RoutineScheduler::ScaledNow() const {
  return _time.Now();
}
double RoutineScheduler::RealNow() const {
  return _time.UnscaledNow();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = _nextId++;
  entry->owner = owner;
  entry->ownerKey = owner;
  entry->hasOwner = owner != nullptr;
  entry->state = std::make_unique<RoutineState>();
  entry->state->scheduler = this;
  entry->routine = std::move(routine);
  entry->routine._handle.promise().state = entry->state.get();
  entry->state->leaf = entry->routine._handle;
  RoutineHandle handle{entry->id};
  Entry& ref = *entry;
  _entries.push_back(std::move(entry));
  _byId.emplace(ref.id, &ref);
  if (ref.hasOwner) _byOwner[ref.ownerKey].push_back(&ref);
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
    MarkStopped(entry);
  }
  if (entry.state->done) MarkStopped(entry);
}

void RoutineScheduler::MarkStopped(Entry& entry) {
  if (entry.stopped) return;
  entry.stopped = true;
  _stopped.push_back(&entry);
}

void RoutineScheduler::Forget(Entry& entry) {
  _byId.erase(entry.id);
  if (!entry.hasOwner) return;
  auto it = _byOwner.find(entry.ownerKey);
  if (it == _byOwner.end()) return;
  auto& list = it->second;
  list.erase(std::find(list.begin(), list.end(), &entry));
  if (list.empty()) _byOwner.erase(it);
}

void RoutineScheduler::Compact() {
  // A running routine's frame is freed once it has suspended; the others at once, in the order they
  // were started. Only the stopped ones are visited; the list itself is swept once half of it is gone.
  if (_walking != 0 || _stopped.empty()) return;
  std::vector<Entry*> due;
  std::vector<Entry*> waiting;
  for (Entry* e : _stopped) (e->running ? waiting : due).push_back(e);
  _stopped = std::move(waiting);
  std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
  for (Entry* e : due) {
    Forget(*e);
    e->freed = true;
    _freedCount += 1;
  }
  // Frames go after the indexes are settled: a local's destructor may start or stop routines.
  struct Frame {
    Routine routine;
    std::unique_ptr<RoutineState> state;  // goes first, as when the entry itself went
  };
  std::vector<Frame> frames;
  frames.reserve(due.size());
  for (Entry* e : due) frames.push_back({std::move(e->routine), std::move(e->state)});
  if (_freedCount * 2 > _entries.size()) {
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->freed; });
    _freedCount = 0;
  }
  frames.clear();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (auto it = _byId.find(handle.id); it != _byId.end()) MarkStopped(*it->second);
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (auto it = _byOwner.find(owner); it != _byOwner.end())
    for (Entry* e : it->second)
      // An entry of a destroyed owner at the same address is not this owner's.
      if (e->owner.Get() == owner) MarkStopped(*e);
  Compact();
}

void RoutineScheduler::StopEverything() {
  for (auto& e : _entries)
    if (!e->freed) MarkStopped(*e);
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = _byId.find(handle.id);
  return it != _byId.end() && !it->second->stopped;
}

std::size_t RoutineScheduler::Count(const Component* owner) const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [&](const std::unique_ptr<Entry>& e) {
        return !e->stopped && (owner == nullptr || (e->hasOwner && e->owner.Get() == owner));
      }));
}

void RoutineScheduler::PrefetchAhead(std::size_t i, std::size_t count) const {
  // The entry first; once it has arrived, its state, its owner and the owner's liveness; once those
  // have, the routine's frame, the owner's object and transform, which most routines read first, and
  // the places the routine named when it last waited.
  if (count < kPrefetchFrom) return;
  if (i + kEntryAhead < count) Prefetch(_entries[i + kEntryAhead].get(), sizeof(Entry));
  if (i + kStateAhead < count) {
    const Entry& e = *_entries[i + kStateAhead];
    if (!e.stopped) {
      Prefetch(e.state.get(), sizeof(RoutineState));
      e.owner.Prefetch();
    }
  }
  if (i + kFrameAhead < count) {
    const Entry& e = *_entries[i + kFrameAhead];
    if (!e.stopped) {
      const RoutineState& state = *e.state;
      Prefetch(state.leaf.address(), 2 * kCacheLine);
      if (const Component* owner = e.owner.Get()) owner->gameObject().Prefetch();
      for (const void* place : state.wait.reads)
        if (place != nullptr) Prefetch(place, 2 * kCacheLine);
    }
  }
}

void RoutineScheduler::Resume() {
  const std::int64_t frame = _time.FrameCount();
  // Routines started during this walk are in the list but began waiting this frame: they are skipped.
  const std::size_t count = _entries.size();
  ++_walking;
  for (std::size_t i = 0; i < count; ++i) {
    PrefetchAhead(i, count);
    Entry& e = *_entries[i];
    if (e.stopped) continue;
    if (e.hasOwner && !e.owner) {
      MarkStopped(e);
      continue;
    }
    const RoutineWait& wait = e.state->wait;
    if (e.state->suspendedFrame >= frame) continue;
    bool ready = false;
    switch (wait.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame:
        ready = true;
        break;
      case RoutineWait::Kind::ScaledTime:
        ready = _time.Now() >= wait.until - 1e-9;
        break;
      case RoutineWait::Kind::RealTime:
        ready = _time.UnscaledNow() >= wait.until - 1e-9;
        break;
      case RoutineWait::Kind::Condition:
        // A condition that throws ends its routine, like an exception inside it.
        if (!Guard("the wait condition of a timed routine",
                   [&] { ready = !wait.condition || wait.condition(); }))
          MarkStopped(e);
        break;
    }
    if (ready && !e.stopped) Drive(e);
  }
  --_walking;
  Compact();
}

}  // namespace Engine
