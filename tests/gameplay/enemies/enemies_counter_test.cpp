/*
 * Checks that the counter turns enemy deaths into shared alive and total numbers and one
 * level-finish signal, and that a label follows those numbers. The fixture spawns three enemies,
 * adds them to one collection and hands the same shared objects to the counter, so the tests read
 * results from the shared values and the recorded signals. The fixture only wires the component:
 * each test calls Init itself.
 */
#include "gameplay/enemies/enemies_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/enemies/enemies_collection.h"
#include "gameplay/enemies/enemies_count_presenter.h"
#include "platform/ui/text.h"
#include "tests/gameplay/support/enemies_scene.h"

namespace {

using Quillon::Enemies::EnemiesCollection;
using Quillon::Enemies::EnemiesCounter;
using Quillon::Enemies::EnemiesCountPresenter;
using Quillon::Enemies::EnemyHandler;

class EnemiesCounterTest : public Testing::EnemiesTest {
 protected:
  EnemiesCounterTest() {
    for (int i = 0; i < 3; ++i) {
      _list.push_back(&Testing::SpawnEnemy(world(), {static_cast<float>(i) * 2.0f, 0, 0}));
      _enemies->Add(_list.back());
    }
    _levelFinish->AddCallback([this](const bool& won) { _results.push_back(won); });
    world().Construct([&] {
      Engine::GameObject& object = world().CreateObject("Counter");
      _counter = &object.AddComponent<EnemiesCounter>();
      _counter->SetEnemies(_enemies);
      _counter->SetEnemiesTotalCount(_total);
      _counter->SetEnemiesAliveCount(_alive);
      _counter->SetLevelFinish(_levelFinish);
    });
  }

  std::shared_ptr<EnemiesCollection> _enemies = std::make_shared<EnemiesCollection>();
  std::shared_ptr<Engine::SharedInt> _total = std::make_shared<Engine::SharedInt>();
  std::shared_ptr<Engine::SharedInt> _alive = std::make_shared<Engine::SharedInt>();
  std::shared_ptr<Engine::SignalEvent<bool>> _levelFinish = std::make_shared<Engine::SignalEvent<bool>>();
  std::vector<EnemyHandler*> _list;
  EnemiesCounter* _counter = nullptr;
  std::vector<bool> _results;
};

TEST_F(EnemiesCounterTest, OnlyTheLastDeathWinsTheLevelAndOnlyOnce) {
  _counter->Init();
  _counter->Init();  // following twice must not count a death twice
  EXPECT_EQ(_total->Value(), 3);
  EXPECT_EQ(_alive->Value(), 3);

  // One plain and one explosive kill, because both kinds of damage have to reach the count: 3 − 2
  // = 1, and no result while one enemy lives.
  _list[2]->DealDamage(10);
  _list[0]->DealExplosiveDamage(10, 1.0f, {0, 0, 0}, 1.0f);
  EXPECT_EQ(_alive->Value(), 1);
  EXPECT_TRUE(_results.empty());

  _list[1]->DealDamage(10);
  // Hits on enemies that are already dead. Counting them would push the alive number below 0 or
  // raise a second win.
  _list[1]->DealDamage(10);
  _list[0]->DealDamage(10);
  EXPECT_EQ(_alive->Value(), 0);
  EXPECT_EQ(_results, std::vector<bool>{true});
}

TEST_F(EnemiesCounterTest, ADestroyedCounterHearsNoMoreDeaths) {
  _counter->Init();
  world().Destroy(_counter->gameObject());
  // Destruction is carried out by the frame, so the listeners are counted only after it.
  RunFrames(1);
  for (EnemyHandler* e : _list) {
    EXPECT_EQ(e->OnDeath().Count(), 0u);
    e->DealDamage(10);
  }
  EXPECT_EQ(_alive->Value(), 3);
  EXPECT_TRUE(_results.empty());
}

TEST_F(EnemiesCounterTest, ThePresenterShowsAliveOverTotalOnEveryChange) {
  Engine::Text* label = nullptr;
  EnemiesCountPresenter* presenter = nullptr;
  world().Construct([&] {
    Engine::GameObject& object = world().CreateObject("Counter label");
    label = &object.AddComponent<Engine::Text>();
    presenter = &object.AddComponent<EnemiesCountPresenter>();
    presenter->SetEnemiesTotalCount(_total);
    presenter->SetEnemiesAliveCount(_alive);
    presenter->SetCounterText(label);
  });
  EXPECT_EQ(label->GetText(), "");  // nothing before the first change

  _counter->Init();
  EXPECT_EQ(label->GetText(), "3/3");
  _list[1]->DealDamage(10);
  EXPECT_EQ(label->GetText(), "2/3");
  // The total changes here without a death, so the label has to listen to both numbers.
  _total->SetValue(5);
  EXPECT_EQ(label->GetText(), "2/5");

  // Only the presenter goes; the label survives and can still be read. The counter lowers alive to
  // 1, yet the text stays.
  world().Destroy(*presenter);
  RunFrames(1);
  EXPECT_EQ(_total->ListenerCount(), 0u);
  EXPECT_EQ(_alive->ListenerCount(), 0u);
  _list[0]->DealDamage(10);
  EXPECT_EQ(label->GetText(), "2/5");
}

}  // namespace
