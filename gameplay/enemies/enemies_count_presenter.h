#pragma once
// EnemiesCountPresenter: shows "alive/total" in a label while both counts change.

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/shared_value.h"

namespace Engine {
class Text;
}

namespace Quillon::Enemies {

/// From creation to destruction it listens to both shared values; each change of either writes
/// "{0}/{1}" (alive count, total) into the label. Nothing is written before the first change.
class EnemiesCountPresenter : public Engine::Component {
 public:
  const std::shared_ptr<Engine::SharedInt>& EnemiesTotalCount() const { return _enemiesTotalCount; }
  void SetEnemiesTotalCount(std::shared_ptr<Engine::SharedInt> value);
  const std::shared_ptr<Engine::SharedInt>& EnemiesAliveCount() const { return _enemiesAliveCount; }
  void SetEnemiesAliveCount(std::shared_ptr<Engine::SharedInt> value);
  Engine::Text* CounterText() const { return _counterText.Get(); }
  void SetCounterText(Engine::Text* text);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void HandleCountChanged(const int& value);
  void Listen(const std::shared_ptr<Engine::SharedInt>& value);
  void StopListening(const std::shared_ptr<Engine::SharedInt>& value);

  std::shared_ptr<Engine::SharedInt> _enemiesTotalCount;
  std::shared_ptr<Engine::SharedInt> _enemiesAliveCount;
  Engine::Ref<Engine::Text> _counterText;
  bool _listening = false;
};

}  // namespace Quillon::Enemies
