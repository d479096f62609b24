/*
 * Keeps a label in step with two shared integers by registering one handler on both. Listeners are
 * attached only between OnCreated and OnDestroyed; within that span the setters detach from the
 * old value and attach to the new one, and outside it they just store the value.
 */
#include "gameplay/enemies/enemies_count_presenter.h"

#include <fmt/format.h>

#include "platform/ui/text.h"

namespace Quillon::Enemies {

void EnemiesCountPresenter::SetCounterText(Engine::Text* text) {
  _counterText = text;
}

namespace {
using Listener = Engine::SharedInt::Listener;
}

void EnemiesCountPresenter::OnCreated() {
  // Must be set before the Listen calls, which do nothing while the flag is false.
  _listening = true;
  Listen(_enemiesTotalCount);
  Listen(_enemiesAliveCount);
}

void EnemiesCountPresenter::OnDestroyed() {
  StopListening(_enemiesTotalCount);
  StopListening(_enemiesAliveCount);
  // Cleared last, since StopListening needs the flag still set to remove anything.
  _listening = false;
}

void EnemiesCountPresenter::SetEnemiesTotalCount(std::shared_ptr<Engine::SharedInt> value) {
  // Has to run before the assignment, while the member still holds the old value; otherwise the
  // handler would stay registered there.
  StopListening(_enemiesTotalCount);
  _enemiesTotalCount = std::move(value);
  Listen(_enemiesTotalCount);
}

void EnemiesCountPresenter::SetEnemiesAliveCount(std::shared_ptr<Engine::SharedInt> value) {
  StopListening(_enemiesAliveCount);
  _enemiesAliveCount = std::move(value);
  Listen(_enemiesAliveCount);
}

void EnemiesCountPresenter::Listen(const std::shared_ptr<Engine::SharedInt>& value) {
  if (_listening && value)
    value->AddListener(Listener::Bind<&EnemiesCountPresenter::HandleCountChanged>(this));
}

void EnemiesCountPresenter::StopListening(const std::shared_ptr<Engine::SharedInt>& value) {
  if (_listening && value)
    value->RemoveListener(Listener::Bind<&EnemiesCountPresenter::HandleCountChanged>(this));
}

// Reads both values afresh, since the argument does not tell which of them changed. A missing
// value counts as 0: 3 alive with no total set gives "3/0".
void EnemiesCountPresenter::HandleCountChanged(const int&) {
  Engine::Text* text = _counterText.Get();
  if (text == nullptr) return;
  const int alive = _enemiesAliveCount ? _enemiesAliveCount->Value() : 0;
  const int total = _enemiesTotalCount ? _enemiesTotalCount->Value() : 0;
  text->SetText(fmt::format("{0}/{1}", alive, total));
}

}  // namespace Quillon::Enemies
