#pragma once
// Timed routines: coroutines that a component runs across frames.
//
//   Engine::Routine Blink() {
//     co_await Engine::WaitForSeconds{0.5f};   // scaled time: a time scale of 0 holds it
//     co_await Engine::NextFrame{};
//     co_await Engine::WaitUntil{[this] { return _ready; }};
//     co_await OtherRoutine();                 // runs it to its end, then goes on
//   }
//   auto handle = StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Waits are checked once per frame, after the per-frame
// calls; every wait lasts at least until the next frame. A routine belongs to its component: stopping
// it by handle, StopAllRoutines, deactivating the object or destroying the component ends it. An
// exception thrown inside a routine ends that routine and is logged.

#include <array>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/detail/kind_store.h"

/// Put before a routine that is a free function or a static member. clang 14 cannot emit the
/// function-type check of -fsanitize=function for a free coroutine beside the fuzzer's coverage
/// ("Cannot represent a difference across sections"); that one check is left out there.
#if defined(__clang__)
#define QUILLON_FREE_ROUTINE __attribute__((no_sanitize("function")))
#else
#define QUILLON_FREE_ROUTINE
#endif

namespace Engine {

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledTime, RealTime, Condition };
  Kind kind = Kind::None;
  double until = 0.0;
  std::function<bool()> condition;
  // What the routine reads first when it resumes, besides its own frame and component (see NextFrame).
  std::array<const void*, 2> reads{};
};

/// Shared by a routine and the routines it awaits: where it is and what it waits for.
struct RoutineState {
  RoutineWait wait;
  std::coroutine_handle<> leaf;  // the innermost routine, which resumes next
  std::int64_t suspendedFrame = 0;
  bool done = false;
  std::exception_ptr error;
  class RoutineScheduler* scheduler = nullptr;

  // Side by side in a store of their own, like the routines' frames: a frame's walk over the
  // routines reads them in the order they were started.
  static void* operator new(std::size_t size) { return Detail::KindStore::ForSize(size).Allocate(); }
  static void operator delete(void* memory) noexcept { Detail::KindStore::Free(memory); }
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    // A routine's frame, in the store for frames of its size.
    static void* operator new(std::size_t size) { return Detail::KindStore::ForSize(size).Allocate(); }
    static void operator delete(void* memory) noexcept { Detail::KindStore::Free(memory); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
      if (state != nullptr && !state->error) state->error = std::current_exception();
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }

  /// Awaiting a routine from another runs it to its end before the awaiting one goes on.
  struct Awaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      parent.promise().state->leaf = child;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  std::coroutine_handle<promise_type> _handle;
};

namespace Detail {
/// Records `wait` as what the suspending routine waits for.
template <class P>
void Suspend(std::coroutine_handle<P> h, RoutineWait wait);
/// Records a wait of `seconds` on `clock` (ScaledTime or RealTime) of the routine's own scheduler.
template <class P>
void SuspendFor(std::coroutine_handle<P> h, RoutineWait::Kind clock, double seconds);
}  // namespace Detail

/// Waits until the next frame.
///
/// `reads` may name up to two places that the routine reads first when it resumes, besides its own
/// frame and component: a neighbouring component, the point it walks to. A frame's walk over
/// thousands of routines asks the processor for them a few routines ahead, as it does for the frames.
/// It is only a hint: nothing is read through it, so a place destroyed meanwhile does no harm.
///   co_await Engine::NextFrame{{agent, &points[target]}};
struct NextFrame {
  std::array<const void*, 2> reads{};
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Detail::Suspend(h, {RoutineWait::Kind::NextFrame, 0.0, {}, reads});
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (at least one frame).
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Detail::SuspendFor(h, RoutineWait::Kind::ScaledTime, seconds);
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale (at least one frame).
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Detail::SuspendFor(h, RoutineWait::Kind::RealTime, seconds);
  }
  void await_resume() const noexcept {}
};

/// Waits until `condition` holds; it is checked once per frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Detail::Suspend(h, {RoutineWait::Kind::Condition, 0.0, condition});
  }
  void await_resume() const noexcept {}
};

/// Waits while `condition` holds.
struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto c = condition;
    Detail::Suspend(h, {RoutineWait::Kind::Condition, 0.0, [c] { return !c(); }});
  }
  void await_resume() const noexcept {}
};

/// Identifies one started routine; stale once the routine ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace Engine

#include "platform/routines/routine_scheduler.h"

namespace Engine::Detail {
template <class P>
void Suspend(std::coroutine_handle<P> h, RoutineWait wait) {
  RoutineState* state = h.promise().state;
  state->leaf = h;
  state->wait = std::move(wait);
  state->suspendedFrame = state->scheduler->CurrentFrame();
}

template <class P>
void SuspendFor(std::coroutine_handle<P> h, RoutineWait::Kind clock, double seconds) {
  const RoutineScheduler& scheduler = *h.promise().state->scheduler;
  const double now = clock == RoutineWait::Kind::RealTime ? scheduler.RealNow() : scheduler.ScaledNow();
  Suspend(h, {clock, now + seconds, {}});
}
}  // namespace Engine::Detail
