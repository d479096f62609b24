#pragma once
// SkinVariant: a scene object that is one skin's form. It shows only while that form is the
// selected skin: it follows SkinsManager from its creation to its destruction (also while inactive),
// and applies the selected skin on its first frame. Build the object active only for the selected
// form, so that no frame shows it before the first one.

#include <memory>

#include "meta/skins/skin_data.h"
#include "platform/scene/component.h"

namespace Main::Meta::Skins {

class SkinVariant : public Engine::Component {
 public:
  SkinVariant() = default;
  explicit SkinVariant(Engine::AssetRef<SkinData> skin) : _attachedSkin(std::move(skin)) {}

  const Engine::AssetRef<SkinData>& AttachedSkin() const { return _attachedSkin; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Apply(const std::shared_ptr<SkinData>& selected);

  Engine::AssetRef<SkinData> _attachedSkin;
};

}  // namespace Main::Meta::Skins
