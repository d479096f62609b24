#pragma once
// Runs the timed routines of one world.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/ref.h"

namespace Engine {

class Routine;
struct RoutineHandle;
struct RoutineState;
class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts `routine` for `owner` (null: owned by the world) and runs it to its first wait.
  RoutineHandle Start(Routine routine, Component* owner);
  /// Ends one routine. A routine may stop itself; it ends when it next suspends.
  void Stop(RoutineHandle handle);
  /// Ends every routine of `owner`.
  void StopAll(const Component* owner);
  /// Ends every routine.
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  /// Number of running routines (of `owner`, or all when null).
  std::size_t Count(const Component* owner = nullptr) const;

  /// Resumes every routine whose wait is over. Called once per frame.
  void Resume();

  std::int64_t CurrentFrame() const;
  double ScaledNow() const;
  double RealNow() const;

 private:
  struct Entry;
  void Drive(Entry& entry);
  /// Marks `entry` stopped and queues its frame to be freed.
  void MarkStopped(Entry& entry);
  /// Takes `entry` out of the indexes.
  void Forget(Entry& entry);
  /// Frees the frames of stopped routines, unless a walk over the list is under way.
  void Compact();
  /// Starts loading what Resume reads a few entries after entry `i` of `count`; nothing in a pass
  /// shorter than kPrefetchFrom.
  void PrefetchAhead(std::size_t i, std::size_t count) const;
  static constexpr std::size_t kEntryAhead = 8;
  static constexpr std::size_t kStateAhead = 4;
  static constexpr std::size_t kFrameAhead = 2;

  const Time& _time;
  std::vector<std::unique_ptr<Entry>> _entries;     // start order; freed entries stay until a sweep
  std::unordered_map<std::uint64_t, Entry*> _byId;  // the entries whose frame is not yet freed
  std::unordered_map<const Component*, std::vector<Entry*>> _byOwner;
  std::vector<Entry*> _stopped;  // stopped, frame not yet freed
  std::size_t _freedCount = 0;
  std::uint64_t _nextId = 1;
  int _walking = 0;
};

}  // namespace Engine
