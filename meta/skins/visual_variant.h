#pragma once
// VisualVariant: a scene object that belongs to one visual. It shows only while that visual is
// selected: it follows VisualManager from its creation to its destruction (also while inactive),
// and applies the selection on its first frame. Build the object active only under its visual, so
// that no frame shows it before the first one.

#include <memory>

#include "meta/skins/visual_data.h"
#include "platform/scene/component.h"

namespace Main::Meta::Skins {

class VisualVariant : public Engine::Component {
 public:
  VisualVariant() = default;
  explicit VisualVariant(Engine::AssetRef<VisualData> visual) : _visual(std::move(visual)) {}

  const Engine::AssetRef<VisualData>& Visual() const { return _visual; }
  /// Whether its visual is the selected one.
  bool IsUsed() const;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Apply(const std::shared_ptr<VisualData>& selected);

  Engine::AssetRef<VisualData> _visual;
};

}  // namespace Main::Meta::Skins
