#pragma once
// SharedValue: a named variable asset that several components read, write and listen to.
//
// Every assignment stores the value and then notifies every listener, also when the value did not
// change. Listeners are delegates, added and removed by value.

#include <algorithm>
#include <vector>

#include "platform/core/delegate.h"
#include "platform/resources/assets.h"

namespace Engine {

template <class T>
class SharedValue : public Asset {
 public:
  using Listener = Delegate<void(const T&)>;

  SharedValue() = default;
  explicit SharedValue(T initial) : _value(std::move(initial)) {}

  const T& Value() const { return _value; }
  /// Stores `value`, then calls the listeners in the order they were added.
  void SetValue(const T& value) {
    _value = value;
    auto snapshot = _listeners;
    for (const auto& listener : snapshot)
      if (listener) listener(_value);
  }

  void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
  void RemoveListener(const Listener& listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it != _listeners.end()) _listeners.erase(it);
  }
  std::size_t ListenerCount() const { return _listeners.size(); }

  std::string_view TypeName() const override;
  void ReadFields(const Json& j) override {
    if (auto it = j.find("_value"); it != j.end()) FromJson(*it, _value);
  }
  void WriteFields(Json& j) const override { j["_value"] = ToJson(_value); }
  void VisitFields(const FieldVisitor& visit) override {
    visit(FieldAccess{"_value", [this] { return ToJson(_value); },
                      [this](const Json& j) { FromJson(j, _value); }});
  }

 private:
  T _value{};
  std::vector<Listener> _listeners;
};

using SharedBool = SharedValue<bool>;
using SharedInt = SharedValue<int>;
using SharedFloat = SharedValue<float>;
using SharedVector3 = SharedValue<Vector3>;

template <>
inline std::string_view SharedValue<bool>::TypeName() const {
  return "SharedBool";
}
template <>
inline std::string_view SharedValue<int>::TypeName() const {
  return "SharedInt";
}
template <>
inline std::string_view SharedValue<float>::TypeName() const {
  return "SharedFloat";
}
template <>
inline std::string_view SharedValue<Vector3>::TypeName() const {
  return "SharedVector3";
}

}  // namespace Engine
