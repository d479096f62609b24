#pragma once
// PlayerSkins: the older skin switcher, independent of SkinsManager. It steps through containers of
// scene parts identified by an integer id; the chosen id is GlobalParameters' SkinID ("SkinIDG").
// Each container's lock is stored as the text "True"/"False" under "SKIN_LOCKED_" + ID.
//
// Applying a container (NextSkin, PreviousSkin, UpdateSelected) first deactivates every object of
// allDeactivateObjects; a locked container then shows its parts (a preview) and leaves SkinID as it
// is, an open one becomes SkinID and shows none of them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rendering/material.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Main::Meta::Skins {

/// One part of a skin: an object to show, and the material its renderer gets.
struct SkinPartContainer {
  Engine::Ref<Engine::GameObject> go;
  Engine::Ref<Engine::Renderer> renderer;
  std::shared_ptr<Engine::Material> material;
};

struct SkinContainer {
  int ID = 0;
  std::vector<SkinPartContainer> skinPack;
  bool isStartLocked = false;
  int price = 0;
  std::string Name;

  /// The stored lock; absent (or text that is not "True"/"False") reads as isStartLocked.
  bool isLocked() const;
  void SetIsLocked(bool locked) const;
  /// Shows every part, in order, each renderer with a fresh copy of its material.
  void Activate() const;
};

class PlayerSkins : public Engine::Component {
 public:
  /// The PlayerSkins created last; null once it is destroyed.
  static PlayerSkins* Instance();

  std::vector<SkinContainer> containers;
  std::vector<Engine::Ref<Engine::GameObject>> allDeactivateObjects;
  int selectedIndex = 0;

  /// The next container (the first after the last), applied.
  void NextSkin();
  /// The previous container (the last before the first), applied.
  void PreviousSkin();
  /// The current container, applied again.
  void UpdateSelected();
  /// Deactivates every object of allDeactivateObjects that still exists.
  void SetActiveSkin();
  /// The container at selectedIndex and that index. Throws std::out_of_range without containers.
  std::pair<const SkinContainer&, int> GetSkinData() const;

 protected:
  void OnCreated() override;
  /// Falls back to the first container when none has the stored SkinID, then finds its index.
  void OnFirstFrame() override;

 private:
  void Apply();
};

}  // namespace Main::Meta::Skins
