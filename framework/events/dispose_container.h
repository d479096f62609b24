#pragma once
// Subscription tokens and their collection.
//
// Every bus Add returns a DisposeContainer; invoking it removes exactly that subscription. A component
// gathers its tokens in one EventDisposal and releases them together when it is disabled:
//   EventManager::Add(MainEnumEvent::Restart, handler).AddTo(_disposal);   // OnEnabled
//   _disposal.Dispose();                                                    // OnDisabled

#include <concepts>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Tessel::EventBus::Events::Dispose {

class EventDisposal;

namespace Detail {
/// The one-shot action behind a token, shared by every copy of it.
class DisposeAction {
 public:
  virtual ~DisposeAction() = default;
  /// Runs the action if it is still set, clearing it first.
  virtual void Invoke() = 0;
  virtual bool IsSet() const = 0;
};

template <class F>
class CallableDisposeAction final : public DisposeAction {
 public:
  template <class A>
  explicit CallableDisposeAction(A&& action) : _action(std::in_place, std::forward<A>(action)) {}
  void Invoke() override {
    if (!_action) return;
    // Cleared before it runs, so an action that throws, or that reaches its own token, still acts once;
    // what it captured is released when it returns.
    F action = std::move(*_action);
    _action.reset();
    action();
  }
  bool IsSet() const override { return _action.has_value(); }

 private:
  std::optional<F> _action;
};

template <class F>
constexpr bool kMayBeEmpty = std::is_pointer_v<F> || std::is_same_v<F, std::function<void()>>;
}  // namespace Detail

/// A subscription token. It acts at most once: its first Invoke runs its action, later ones do nothing.
/// Copies share one token, so invoking any copy spends them all. Dropping a token does not unsubscribe.
class DisposeContainer {
 public:
  /// An empty token; invoking it does nothing.
  DisposeContainer() = default;
  /// A token that runs `disposeAction` on its first Invoke (an empty function makes an empty token).
  template <class F>
  requires std::invocable < std::decay_t<F>
  & > explicit DisposeContainer(F&& disposeAction) {
    if constexpr (Detail::kMayBeEmpty<std::decay_t<F>>) {
      if (!disposeAction) return;
    }
    _disposeAction =
        std::make_shared<Detail::CallableDisposeAction<std::decay_t<F>>>(std::forward<F>(disposeAction));
  }

  /// Runs the action if it is still set, and clears it.
  void Invoke() const {
    if (_disposeAction) _disposeAction->Invoke();
  }
  /// Whether the token still holds its action (not yet invoked, not empty).
  bool IsLive() const { return _disposeAction && _disposeAction->IsSet(); }
  /// Adds this token to `disposal` and returns it; see EventDisposalExtension::AddTo.
  DisposeContainer AddTo(EventDisposal& disposal) const;

 private:
  std::shared_ptr<Detail::DisposeAction> _disposeAction;
};

/// The tokens of one owner, released together in the order they were added. After Dispose it is empty
/// and collects tokens again. Destroying it releases what it still holds, so a handler bound to its
/// owner never outlives the owner.
class EventDisposal {
 public:
  EventDisposal() = default;
  ~EventDisposal();
  EventDisposal(EventDisposal&& other) = default;
  /// Releases the tokens held here, then takes over those of `other`.
  EventDisposal& operator=(EventDisposal&& other);
  EventDisposal(const EventDisposal&) = delete;
  EventDisposal& operator=(const EventDisposal&) = delete;

  /// Appends `container`.
  void Add(DisposeContainer container);
  /// Takes the first token off the list and invokes it, until the list is empty (tokens added meanwhile
  /// are released too). Disposing an empty disposal does nothing.
  void Dispose();
  /// How many tokens it holds.
  std::size_t Count() const { return _disposeActions.size(); }

 private:
  std::deque<DisposeContainer> _disposeActions;
};

/// Registration of a token in one expression: `EventManager::Add(key, h).AddTo(_disposal)`.
class EventDisposalExtension {
 public:
  /// Adds `container` to `disposal` and returns the same token.
  static DisposeContainer AddTo(DisposeContainer container, EventDisposal& disposal);
};

}  // namespace Tessel::EventBus::Events::Dispose

using Tessel::EventBus::Events::Dispose::DisposeContainer;
using Tessel::EventBus::Events::Dispose::EventDisposal;
