/*
 * Keeps one list per kind of drawable component, ordered by scene, then by object within the
 * scene, then by component on the object. Joining only parks a component among its list's joiners,
 * and leaving only punches a hole; Lists() does the ordering work when the lists are asked for.
 * Each component's RenderSlot records which list holds it and at what index, so leaving needs no
 * search. Object ranks are remembered in _places, so a usual update looks only at the ends of the
 * scenes and falls back to a full walk when that is not enough.
 */
#include "platform/rendering/renderer_registry.h"

#include <algorithm>
#include <iterator>

#include "platform/camera/camera.h"
#include "platform/rendering/light.h"
#include "platform/rendering/line_renderer.h"
#include "platform/rendering/particle_burst.h"
#include "platform/rendering/renderer.h"
#include "platform/rendering/skybox.h"
#include "platform/rendering/text_mesh.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {

/// Below this many holes a list is not compacted between two Lists() calls.
constexpr std::size_t kHolesKept = 32;

// Slot in the high 32 bits, generation in the low: slot 3, generation 7 gives 0x0000000300000007.
// An object that reuses a slot under another generation therefore has its own key, and
// IsAliveKey() can unpack the id without touching the object.
std::uint64_t KeyOf(const GameObject& object) {
  LiveId id = object.Id();
  return (static_cast<std::uint64_t>(id.slot) << 32) | id.generation;
}

bool IsAliveKey(std::uint64_t key) {
  return LiveTable::IsAlive({static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)});
}

// The kinds in the order of RendererRegistry::ForEachList; a RenderSlot holds one.
template <class T>
constexpr std::uint8_t kKind = 0;
// These numbers must stay distinct, because Leave() picks the list from the one stored in the
// slot.
template <>
constexpr std::uint8_t kKind<LineRenderer> = 1;
template <>
constexpr std::uint8_t kKind<ParticleBurst> = 2;
template <>
constexpr std::uint8_t kKind<TextMesh> = 3;
template <>
constexpr std::uint8_t kKind<Light> = 4;
template <>
constexpr std::uint8_t kKind<Skybox> = 5;
template <>
constexpr std::uint8_t kKind<Camera> = 6;

}  // namespace

// The kinds -----------------------------------------------------------------------------------------

template <>
RendererRegistry::List<ShapeRenderer>& RendererRegistry::ListOf() {
  return _shapes;
}
template <>
RendererRegistry::List<LineRenderer>& RendererRegistry::ListOf() {
  return _lines;
}
template <>
RendererRegistry::List<ParticleBurst>& RendererRegistry::ListOf() {
  return _particles;
}
template <>
RendererRegistry::List<TextMesh>& RendererRegistry::ListOf() {
  return _texts;
}
template <>
RendererRegistry::List<Light>& RendererRegistry::ListOf() {
  return _lights;
}
template <>
RendererRegistry::List<Skybox>& RendererRegistry::ListOf() {
  return _skyboxes;
}
template <>
RendererRegistry::List<Camera>& RendererRegistry::ListOf() {
  return _cameras;
}

template <class F>
void RendererRegistry::ForEachList(F&& f) {
  f(_shapes);
  f(_lines);
  f(_particles);
  f(_texts);
  f(_lights);
  f(_skyboxes);
  f(_cameras);
}

RendererRegistry::~RendererRegistry() {
  // Normally empty: the world ends its objects before its systems.
  ForEachList([](auto& list) {
    // Slots still registered are detached, so a later RenderSlot::Leave() does not reach a
    // registry that is gone.
    for (auto* item : *list.items)
      if (item != nullptr) SlotOf(*item)._registry = nullptr;
    for (auto* item : list.joiners)
      if (item != nullptr) SlotOf(*item)._registry = nullptr;
  });
}

// Joining and leaving -------------------------------------------------------------------------------

void RenderSlot::Leave() {
  if (_registry != nullptr) _registry->Leave(*this);
}

void RendererRegistry::Join(ShapeRenderer& component) {
  JoinAs(component);
}
void RendererRegistry::Join(LineRenderer& component) {
  JoinAs(component);
}
void RendererRegistry::Join(ParticleBurst& component) {
  JoinAs(component);
}
void RendererRegistry::Join(TextMesh& component) {
  JoinAs(component);
}
void RendererRegistry::Join(Light& component) {
  JoinAs(component);
}
void RendererRegistry::Join(Skybox& component) {
  JoinAs(component);
}
void RendererRegistry::Join(Camera& component) {
  JoinAs(component);
}

template <class T>
void RendererRegistry::JoinAs(T& component) {
  RenderSlot& slot = SlotOf(component);
  // Joining twice is a no-op; a second entry would leave the first with no slot pointing at it.
  if (slot._registry != nullptr) return;
  List<T>& list = ListOf<T>();
  slot._registry = this;
  slot._kind = kKind<T>;
  // While pending, the index refers to the joiners and not to the items. Scene and rank stay blank
  // until PlaceJoiners() fills them in.
  slot._pending = true;
  slot._index = static_cast<std::uint32_t>(list.joiners.size());
  slot._scene = nullptr;
  slot._rank = 0;
  list.joiners.push_back(&component);
  ++_count;
  ++_joining;
}

void RendererRegistry::Leave(RenderSlot& slot) {
  if (slot._registry != this) return;
  switch (slot._kind) {
    case kKind<ShapeRenderer>:
      LeaveFrom(_shapes, slot);
      break;
    case kKind<LineRenderer>:
      LeaveFrom(_lines, slot);
      break;
    case kKind<ParticleBurst>:
      LeaveFrom(_particles, slot);
      break;
    case kKind<TextMesh>:
      LeaveFrom(_texts, slot);
      break;
    case kKind<Light>:
      LeaveFrom(_lights, slot);
      break;
    case kKind<Skybox>:
      LeaveFrom(_skyboxes, slot);
      break;
    case kKind<Camera>:
      LeaveFrom(_cameras, slot);
      break;
    default:
      break;
  }
}

template <class T>
void RendererRegistry::LeaveFrom(List<T>& list, RenderSlot& slot) {
  // A hole keeps every other index valid; holes are swept out by Lists(), or here once they are many
  // (a world that is never drawn must not grow).
  if (slot._pending) {
    list.joiners[slot._index] = nullptr;
    --_joining;
    // With 33 holes, a list of 60 entries is compacted (66 > 60) but one of 100 is not, which
    // keeps the cost of sweeping small per departure.
    if (++list.joinerHoles > kHolesKept && list.joinerHoles * 2 > list.joiners.size())
      Compact(list.joiners, list.joinerHoles);
  } else {
    (*list.items)[slot._index] = nullptr;
    if (++list.holes > kHolesKept && list.holes * 2 > list.items->size()) Compact(*list.items, list.holes);
  }
  slot._registry = nullptr;
  --_count;
}

template <class T>
void RendererRegistry::Compact(std::vector<T*>& items, std::size_t& holes) {
  std::erase(items, nullptr);
  // Erasing shifts the survivors, so their slots must be renumbered, or a later Leave() would
  // clear another component's entry.
  for (std::size_t i = 0; i < items.size(); ++i) SlotOf(*items[i])._index = static_cast<std::uint32_t>(i);
  holes = 0;
}

// Bringing the lists up to date ---------------------------------------------------------------------

const RendererLists& RendererRegistry::Lists() {
  // The order of steps matters: Before() needs the scene order, SendMovedBack() adds joiners that
  // PlaceJoiners() must rank, and Merge() sorts by those ranks.
  _sceneOrder.clear();
  for (const auto& scene : _world.Scenes()) _sceneOrder.push_back(scene.get());
  ForEachList([&](auto& list) { SendMovedBack(list); });
  if (_joining > 0) PlaceJoiners();
  ForEachList([&](auto& list) { Merge(list); });
  return _lists;
}

template <class T>
void RendererRegistry::SendMovedBack(List<T>& list) {
  std::vector<T*>& items = *list.items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    T* item = items[i];
    if (item == nullptr) continue;
    RenderSlot& slot = SlotOf(*item);
    if (&item->gameObject().scene() == slot._scene) continue;
    // Its object went to another scene, to that scene's end: it is placed again.
    items[i] = nullptr;
    ++list.holes;
    // Moves the component from items to joiners while it stays registered, so _joining goes up but
    // _count does not change.
    slot._pending = true;
    slot._index = static_cast<std::uint32_t>(list.joiners.size());
    list.joiners.push_back(item);
    ++_joining;
  }
}

// Gives each joiner the scene and rank of its object. Components on one object share a rank;
// Before() settles their order. Only objects with no place yet, or with a place in another scene,
// need new ranks.
void RendererRegistry::PlaceJoiners() {
  std::vector<GameObject*> unplaced;
  ForEachList([&](auto& list) {
    for (auto* item : list.joiners) {
      if (item == nullptr) continue;
      GameObject& object = item->gameObject();
      auto it = _places.find(KeyOf(object));
      if (it == _places.end() || it->second.scene != &object.scene()) unplaced.push_back(&object);
    }
  });
  if (!unplaced.empty()) {
    // Sorted by address for the binary search in PlaceAtSceneEnds(); unique() then drops an object
    // that several joiners share.
    std::sort(unplaced.begin(), unplaced.end());
    unplaced.erase(std::unique(unplaced.begin(), unplaced.end()), unplaced.end());
    if (!PlaceAtSceneEnds(unplaced)) WalkScenes(unplaced);
  }
  ForEachList([&](auto& list) {
    for (auto* item : list.joiners) {
      if (item == nullptr) continue;
      const Place& place = _places.at(KeyOf(item->gameObject()));
      RenderSlot& slot = SlotOf(*item);
      slot._scene = place.scene;
      slot._rank = place.rank;
    }
  });
}

// The cheap path: gives new objects the next ranks if they all sit behind the placed objects of
// their scene. Returns false otherwise; ranks already handed out by then do no harm, since
// WalkScenes() assigns them anew.
bool RendererRegistry::PlaceAtSceneEnds(const std::vector<GameObject*>& unplaced) {
  // Pruning waits until the map has clearly grown: after a prune that left 100 places, it runs
  // again above 456.
  if (_places.size() > 2 * _placesAfterPrune + 256) PruneDeadPlaces();
  std::vector<const Scene*> scenes;
  for (GameObject* object : unplaced)
    if (std::find(scenes.begin(), scenes.end(), &object->scene()) == scenes.end())
      scenes.push_back(&object->scene());
  std::vector<GameObject*> found;
  for (const Scene* scene : scenes) {
    auto wanted = static_cast<std::size_t>(
        std::count_if(unplaced.begin(), unplaced.end(), [&](GameObject* o) { return &o->scene() == scene; }));
    // New objects are appended to their scene: walking back from its end meets them before any
    // placed object, unless one of them is older than a placed one.
    found.clear();
    const auto& objects = scene->Objects();
    for (std::size_t i = objects.size(); i-- > 0 && found.size() < wanted;) {
      GameObject* object = objects[i].get();
      if (object == nullptr) continue;  // destroyed while a teardown is under way
      if (std::binary_search(unplaced.begin(), unplaced.end(), object)) {
        found.push_back(object);
        continue;
      }
      auto it = _places.find(KeyOf(*object));
      // A wanted object still lies before this placed one, and a fresh, higher rank would sort it
      // behind.
      if (it != _places.end() && it->second.scene == scene) return false;
    }
    if (found.size() < wanted) return false;
    // Found last to first, so ranks are given in reverse: for A (placed), B, C the walk finds C,
    // B, and B gets the lower rank.
    for (auto it = found.rbegin(); it != found.rend(); ++it) _places[KeyOf(**it)] = {scene, _nextRank++};
  }
  return true;
}

// The thorough path: ranks every object in _places afresh in scene order. Ranks carry on from
// _nextRank, as only their relative order counts.
void RendererRegistry::WalkScenes(const std::vector<GameObject*>& unplaced) {
  PruneDeadPlaces();
  // Blank entries make the walk below recognise the new objects, since it ranks only those with a
  // key in the map.
  for (GameObject* object : unplaced) _places[KeyOf(*object)] = {};
  for (const auto& scene : _world.Scenes())
    for (const auto& object : scene->Objects())
      if (auto it = object ? _places.find(KeyOf(*object)) : _places.end(); it != _places.end())
        it->second = {scene.get(), _nextRank++};
  // Every placed object has a new rank: the registered components follow.
  ForEachList([&](auto& list) {
    for (auto* item : *list.items) {
      if (item == nullptr) continue;
      const Place& place = _places.at(KeyOf(item->gameObject()));
      SlotOf(*item)._scene = place.scene;
      SlotOf(*item)._rank = place.rank;
    }
  });
}

void RendererRegistry::PruneDeadPlaces() {
  std::erase_if(_places, [](const auto& entry) { return !IsAliveKey(entry.first); });
  _placesAfterPrune = _places.size();
}

// Sweeps out holes, then merges the sorted joiners into the items. Only the joiners are sorted
// here; std::merge relies on the items being in the same order already.
template <class T>
void RendererRegistry::Merge(List<T>& list) {
  std::vector<T*>& items = *list.items;
  if (list.holes > 0) Compact(items, list.holes);
  if (list.joiners.empty()) return;
  // Holes must go before sorting, because the comparison dereferences its pointers.
  std::erase(list.joiners, nullptr);
  list.joinerHoles = 0;
  if (list.joiners.empty()) return;
  auto before = [&](T* a, T* b) { return Before(*a, SlotOf(*a), *b, SlotOf(*b)); };
  std::stable_sort(list.joiners.begin(), list.joiners.end(), before);
  std::vector<T*> merged;
  merged.reserve(items.size() + list.joiners.size());
  std::merge(items.begin(), items.end(), list.joiners.begin(), list.joiners.end(), std::back_inserter(merged),
             before);
  // Counts only the joiners left after the erase; LeaveFrom() already took off those that became
  // holes.
  _joining -= list.joiners.size();
  list.joiners.clear();
  items.swap(merged);
  // A joiner can land anywhere, so every slot in the list is renumbered, not just the new ones.
  for (std::size_t i = 0; i < items.size(); ++i) {
    RenderSlot& slot = SlotOf(*items[i]);
    slot._pending = false;
    slot._index = static_cast<std::uint32_t>(i);
  }
}

bool RendererRegistry::Before(const Component& a, const RenderSlot& sa, const Component& b,
                              const RenderSlot& sb) const {
  const GameObject& object = a.gameObject();
  if (&object != &b.gameObject()) {
    // Ranks are compared only within one scene; across scenes the position in _sceneOrder decides,
    // whatever the ranks are.
    if (sa._scene == sb._scene) return sa._rank < sb._rank;
    auto position = [&](const Scene* scene) {
      return std::find(_sceneOrder.begin(), _sceneOrder.end(), scene);
    };
    return position(sa._scene) < position(sb._scene);
  }
  // On a shared object, whichever component comes first in its component list is drawn up first in
  // the order.
  for (const auto& component : object.Components()) {
    if (component.get() == &a) return true;
    if (component.get() == &b) return false;
  }
  return false;
}

}  // namespace Engine
