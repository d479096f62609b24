#pragma once
// SharedList: a named runtime list asset that several components fill and read.

#include <algorithm>
#include <vector>

#include "platform/resources/assets.h"

namespace Engine {

template <class T>
class SharedList : public Asset {
 public:
  void Add(T item) { _items.push_back(std::move(item)); }
  /// Removes the first item equal to `item`; true when one was removed.
  bool Remove(const T& item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end()) return false;
    _items.erase(it);
    return true;
  }
  void Clear() { _items.clear(); }
  std::size_t Count() const { return _items.size(); }
  bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
  /// The item at `index`; throws std::out_of_range outside 0 to Count() - 1.
  const T& operator[](std::size_t index) const { return _items.at(index); }
  /// A copy of the items, in order.
  std::vector<T> ToArray() const { return _items; }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

  std::string_view TypeName() const override { return "SharedList"; }

 private:
  std::vector<T> _items;
};

}  // namespace Engine
