#pragma once
// Level generators: the components that build a level from its data.
//
// LevelManager hands every level to each of its generators in list order: first CleanUp() (except on
// the first build of the run), then Generate(data). A LevelGenerator<T> accepts only data of kind T,
// builds it in OnGenerated, then clears the additions of the level it built before and applies the
// new level's additions in order. CleanUp() only calls OnCleanUp(): additions are cleared by the next
// build, so a level's fog or background stays until another level replaces it.

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "framework/levels/level_data.h"
#include "platform/scene/component.h"

namespace Main::Levels {

/// The message of a level whose data is not of the kind a generator builds.
inline constexpr const char* kWrongLevelKindMessage = "этот уровень имеет другой тип";

class LevelGeneratorBase : public Engine::Component {
 public:
  /// Builds `data` into the scene. Throws std::invalid_argument when `data` is not of the kind this
  /// generator builds.
  virtual void Generate(const std::shared_ptr<LevelDataBase>& data) = 0;
  /// Removes what the last Generate built.
  virtual void CleanUp() = 0;
};

template <class T>
requires std::is_base_of_v<LevelDataBase, T>
class LevelGenerator : public LevelGeneratorBase {
 public:
  /// Throws std::invalid_argument "этот уровень имеет другой тип" when `data` is not a T (nothing
  /// else happens then). Otherwise: OnGenerated(data); Clear() of the additions applied last; Apply()
  /// of data's additions, in array order.
  void Generate(const std::shared_ptr<LevelDataBase>& data) final {
    auto typed = std::dynamic_pointer_cast<T>(data);
    if (!typed) throw std::invalid_argument(kWrongLevelKindMessage);
    OnGenerated(typed);
    if (_datas)
      for (const auto& addition : *_datas)
        if (addition.ExtensionData) addition.ExtensionData->Clear();
    _datas = typed->AdditionsData;
    for (const auto& addition : *_datas)
      if (addition.ExtensionData) addition.ExtensionData->Apply();
  }
  /// Calls OnCleanUp() only.
  void CleanUp() final { OnCleanUp(); }

 protected:
  /// Builds the level's own objects.
  virtual void OnGenerated(const std::shared_ptr<T>& data) = 0;
  /// Removes the objects OnGenerated built.
  virtual void OnCleanUp() = 0;

 private:
  // The additions applied last (the same extension objects as the level asset's); unset before the
  // first build.
  std::optional<std::vector<AdditionData>> _datas;
};

/// Builds a TemplateLevelData: an instance of its template at the scene's root.
class SimpleLevelGenerator : public LevelGenerator<TemplateLevelData> {
 public:
  /// The level object built last; empty before the first build and once it is destroyed.
  const Engine::Ref<Engine::GameObject>& Level() const { return _level; }

 protected:
  /// Instantiates data's template. Throws std::invalid_argument when the level has no template.
  void OnGenerated(const std::shared_ptr<TemplateLevelData>& data) override;
  /// Destroys the level object (at the end of the frame), if there is one.
  void OnCleanUp() override;

 private:
  Engine::Ref<Engine::GameObject> _level;
};

/// Accepts RunnerLevelData; it builds nothing itself (the level's additions still apply).
class RunnerLevelGenerator : public LevelGenerator<RunnerLevelData> {
 protected:
  void OnGenerated(const std::shared_ptr<RunnerLevelData>&) override {}
  void OnCleanUp() override {}
};

}  // namespace Main::Levels
