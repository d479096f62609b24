#pragma once
// RendererRegistry: the world's drawable components by kind, so that the front-end draws without
// searching the scene. Obtain it with `world.System<RendererRegistry>()`.
//
// Shape and line renderers, particle bursts, world texts, lights, skyboxes and cameras belong to it
// while they are enabled on an active object (from OnEnabled to OnDisabled, as colliders belong to the
// physics world): a component that is disabled, deactivated or destroyed leaves its list, one enabled
// again comes back.
//
// Order. Each list is in the order in which the world walks its objects: scene by scene in the order
// the scenes were created, a scene's objects in creation order (an object moved to another scene is at
// the end of that scene), an object's components in the order they were added. A component that comes
// back takes its old place again.
//
// Cost. Joining and leaving take constant time (amortised); a headless world that never asks for the
// lists pays nothing more. Lists() brings the lists up to date: it drops what left and places what
// joined by its object's place. The registry learns an object's place once: from the end of the
// object's scene (where new objects are), or, when that does not settle it, from one walk over the
// scenes' object lists (no component is looked at). Objects whose components come and go (pooled
// effects, markers shown now and then) keep the place learnt. Every call also checks that no
// registered object has moved to another scene; an object whose components are all away while it
// moves to another scene and back again keeps its earlier place.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/scene/engine_system.h"

namespace Engine {

class Camera;
class Component;
class GameObject;
class Light;
class LineRenderer;
class ParticleBurst;
class RendererRegistry;
class Scene;
class ShapeRenderer;
class Skybox;
class TextMesh;
class World;

/// A component's membership of its world's RendererRegistry: the component holds one, joins in
/// OnEnabled and leaves in OnDisabled; a slot that is still in when destroyed leaves by itself.
class RenderSlot {
 public:
  RenderSlot() = default;
  ~RenderSlot() { Leave(); }
  RenderSlot(const RenderSlot&) = delete;
  RenderSlot& operator=(const RenderSlot&) = delete;

  /// Whether the component is in its world's registry.
  bool IsRegistered() const { return _registry != nullptr; }
  /// Leaves the registry, if the component is in it.
  void Leave();

 private:
  friend class RendererRegistry;

  RendererRegistry* _registry = nullptr;
  std::uint8_t _kind = 0;
  bool _pending = false;          // joined since the last Lists(): `_index` is in the list of joiners
  std::uint32_t _index = 0;       // place in its list (or among the joiners)
  const Scene* _scene = nullptr;  // where the object was when it was placed
  std::uint64_t _rank = 0;        // the object's place in that scene, among the placed objects
};

/// The registered components by kind, each list in the world's object order.
struct RendererLists {
  std::vector<ShapeRenderer*> shapes;
  std::vector<LineRenderer*> lines;
  std::vector<ParticleBurst*> particles;
  std::vector<TextMesh*> texts;
  std::vector<Light*> lights;
  std::vector<Skybox*> skyboxes;
  std::vector<Camera*> cameras;
};

class RendererRegistry final : public EngineSystem {
 public:
  explicit RendererRegistry(World& world) : _world(world) {}
  ~RendererRegistry() override;
  RendererRegistry(const RendererRegistry&) = delete;
  RendererRegistry& operator=(const RendererRegistry&) = delete;

  /// Every registered component by kind, brought up to date first. The lists stay valid until a
  /// component joins or leaves (one that leaves turns into a null entry until the next call).
  const RendererLists& Lists();
  /// Calls `f` with every registered camera, placed or not, in no particular order; cheap enough for a
  /// frame (nothing is brought up to date).
  template <class F>
  void ForEachCamera(F&& f) const {
    for (Camera* camera : *_cameras.items)
      if (camera != nullptr) f(*camera);
    for (Camera* camera : _cameras.joiners)
      if (camera != nullptr) f(*camera);
  }
  /// Number of registered components of every kind.
  std::size_t Count() const { return _count; }

  /// Called by the registered kinds themselves from OnEnabled: `component` joins its list (once).
  void Join(ShapeRenderer& component);
  void Join(LineRenderer& component);
  void Join(ParticleBurst& component);
  void Join(TextMesh& component);
  void Join(Light& component);
  void Join(Skybox& component);
  void Join(Camera& component);

 private:
  friend class RenderSlot;
  void Leave(RenderSlot& slot);
  template <class T>
  struct List {
    explicit List(std::vector<T*>& publicList) : items(&publicList) {}
    std::vector<T*>* items;   // the public list, in order (holes: left since the last Lists())
    std::vector<T*> joiners;  // joined since the last Lists() (holes: left again)
    std::size_t holes = 0;    // in items
    std::size_t joinerHoles = 0;
  };
  struct Place {
    const Scene* scene = nullptr;
    std::uint64_t rank = 0;
  };

  template <class T>
  static RenderSlot& SlotOf(T& component) {
    return component._renderSlot;
  }
  template <class T>
  List<T>& ListOf();
  template <class F>
  void ForEachList(F&& f);
  template <class T>
  void JoinAs(T& component);
  template <class T>
  void LeaveFrom(List<T>& list, RenderSlot& slot);
  template <class T>
  void Compact(std::vector<T*>& items, std::size_t& holes);
  template <class T>
  void SendMovedBack(List<T>& list);
  template <class T>
  void Merge(List<T>& list);
  void PlaceJoiners();
  bool PlaceAtSceneEnds(const std::vector<GameObject*>& unplaced);
  void WalkScenes(const std::vector<GameObject*>& unplaced);
  void PruneDeadPlaces();
  bool Before(const Component& a, const RenderSlot& sa, const Component& b, const RenderSlot& sb) const;

  World& _world;
  RendererLists _lists;
  List<ShapeRenderer> _shapes{_lists.shapes};
  List<LineRenderer> _lines{_lists.lines};
  List<ParticleBurst> _particles{_lists.particles};
  List<TextMesh> _texts{_lists.texts};
  List<Light> _lights{_lists.lights};
  List<Skybox> _skyboxes{_lists.skyboxes};
  List<Camera> _cameras{_lists.cameras};
  std::size_t _count = 0;
  std::size_t _joining = 0;                          // live joiners over all lists
  std::unordered_map<std::uint64_t, Place> _places;  // by the object's LiveId
  std::size_t _placesAfterPrune = 0;
  std::uint64_t _nextRank = 1;
  std::vector<const Scene*> _sceneOrder;  // the world's scenes, refreshed by Lists()
};

}  // namespace Engine
