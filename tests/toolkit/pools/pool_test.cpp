/*
 * Checks that pooled copies are made, handed out, returned and reused without duplicates or
 * losses. Some tests use the static handler, which finds a pool by its key; others use pool
 * components that register themselves when created and give their copies a beacon that knows the
 * way back. A copy is either idle in the pool or recorded as in game, and the tests compare these
 * two lists with the number of children under the parent object to see when a new copy was really
 * made. Misuse has to throw and leave both lists as they were.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/world.h"
#include "saving/component_storage.h"
#include "tests/support/engine_test.h"
#include "toolkit/pools/pool_handler.h"
#include "toolkit/pools/pool_in_game.h"
#include "toolkit/pools/pool_utility.h"

namespace {

using Pool::PoolHandler;

class Coin : public Engine::Component {};

class CoinPool : public Pool::PoolInGame<Coin> {
 protected:
  // Registers the pool as soon as the component is created, so the key, parent, count and template
  // must be set by then.
  void OnCreated() override { Initialize(); }
};

Engine::Template CoinTemplate() {
  return Engine::Template("Coin", [](Engine::GameObject& root) { root.AddComponent<Coin>(); });
}

class PoolTest : public Testing::EngineTest {
 protected:
  // Parent of the pooled copies. Copies in use stay under it unless moved, so its child count
  // shows how many exist.
  Engine::GameObject& holder = world().CreateObject("Pool");

  CoinPool& MakeCoinPool(const std::string& key, int count) {
    CoinPool* pool = nullptr;
    // The fields are filled in inside the Construct callback so that they are in place when
    // OnCreated starts the pool; set afterwards, they would come too late for the preload.
    world().Construct([&] {
      pool = &world().CreateObject(key).AddComponent<CoinPool>();
      pool->PoolKey = key;
      pool->PoolParent = &holder;
      pool->InitializeCount = count;
      pool->pooledObject = CoinTemplate();
    });
    return *pool;
  }
};

TEST_F(PoolTest, PreloadsItsCountAndGrowsWhenEmpty) {
  auto& pool = PoolHandler::AddPool<Coin>(CoinTemplate(), "Coins", 3, &holder.transform());
  EXPECT_EQ(holder.transform().ChildCount(), 3u) << "three copies before the first Get";
  EXPECT_EQ(pool.InPool().size(), 3u);

  // The first three calls empty the preloaded pool and the fourth has to make a copy, giving 4 in
  // game and none idle.
  for (int i = 0; i < 4; ++i) PoolHandler::Get<Coin>("Coins");
  EXPECT_EQ(holder.transform().ChildCount(), 4u) << "the fourth Get makes a fourth copy";
  EXPECT_EQ(pool.InGame().size(), 4u);
  EXPECT_TRUE(pool.InPool().empty());
}

TEST_F(PoolTest, HandsOutTheLastReturnedCopyFirst) {
  PoolHandler::AddPool<Coin>(CoinTemplate(), "Coins", 0, &holder.transform());
  Coin& a = PoolHandler::Get<Coin>("Coins");
  Coin& b = PoolHandler::Get<Coin>("Coins");
  // Moved away from the holder on purpose, so that the check after the return shows the pool
  // putting it back.
  a.transform().SetParent(nullptr);
  PoolHandler::Return(a);
  PoolHandler::Return(b);
  EXPECT_EQ(a.transform().Parent(), &holder.transform()) << "a returned copy goes back under the parent";

  // The idle copies work as a stack: a was returned first and b last, so b comes out first.
  EXPECT_EQ(&PoolHandler::Get<Coin>("Coins"), &b);
  EXPECT_EQ(&PoolHandler::Get<Coin>("Coins"), &a);
  EXPECT_EQ(holder.transform().ChildCount(), 2u) << "no copy was made for them";
}

// Starts with the single copy handed out, so the pool has 1 in game and 0 idle. After the failing
// calls the same numbers must hold, which shows that a rejected call leaves no partial change
// behind.
TEST_F(PoolTest, FailuresChangeNothing) {
  auto& pool = PoolHandler::AddPool<Coin>(CoinTemplate(), "Coins", 1, &holder.transform());
  Coin& coin = PoolHandler::Get<Coin>("Coins");
  // Has the right component type but never came from a pool, so the handler has no record of it.
  Coin& loose = world().CreateObject("loose").AddComponent<Coin>();

  const struct {
    const char* name;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"a key registered twice", [] { PoolHandler::AddPool<Coin>(CoinTemplate(), "Coins", 1, nullptr); },
       "ERROR, KEY SETTED, POOLED CREATE BREAK"},
      {"Get of a key not registered", [] { PoolHandler::Get<Coin>("Gems"); }, "Pool key not found"},
      {"Return to a key not registered", [&] { PoolHandler::Return<Coin>("Gems", coin); },
       "Pool key not found"},
      {"Return of a copy Get never handed out", [&] { PoolHandler::Return(loose); },
       "PoolHandler.Return: the copy was not handed out by PoolHandler.Get (got \"loose\")"},
      {"Get typed otherwise than the pool", [] { PoolHandler::Get<Engine::Transform>("Coins"); },
       "PoolHandler.Get: the pool \"Coins\" does not hold Engine.Transform"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
  EXPECT_EQ(pool.InGame().size(), 1u);
  EXPECT_TRUE(pool.InPool().empty());

  // The first return is valid. The two after it go through the pool and through the handler, and
  // both must refuse; the idle list stays at 1.
  PoolHandler::Return(coin);
  EXPECT_THROW(pool.Return(coin), std::invalid_argument) << "a copy returned twice would be handed out twice";
  EXPECT_THROW(PoolHandler::Return(coin), std::invalid_argument)
      << "its Get record went with the first return";
  EXPECT_EQ(pool.InPool().size(), 1u);
}

TEST_F(PoolTest, SkipsCopiesDestroyedByOthers) {
  auto& pool = PoolHandler::AddPool<Coin>(CoinTemplate(), "Coins", 2, &holder.transform());
  // The last idle entry is the one the next Get would hand out, so destroying it makes the pool
  // meet a dead entry first.
  Coin* lastIdle = Pool::PoolPart<Coin>::Get(pool.InPool().back());
  world().DestroyImmediate(lastIdle->gameObject());

  Coin& handed = PoolHandler::Get<Coin>("Coins");
  EXPECT_NE(&handed, lastIdle);
  EXPECT_EQ(holder.transform().ChildCount(), 1u) << "the live idle copy is handed out, nothing new is made";
}

// The template adds nothing but a Coin, so the beacon found here was attached by the pool.
// Returning through it needs just the game object, without the pool or its key, and an object
// without a beacon is refused with an exception.
TEST_F(PoolTest, AReturnedCopyOfAComponentPoolGoesBackThroughItsBeacon) {
  CoinPool& pool = MakeCoinPool("Coins", 1);
  Coin& coin = pool.GetObject();
  auto* beacon = coin.GetComponent<Pool::PoolBeacon>();
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(Tessel::ComponentStorage::ComponentStorage::GetElement<Pool::PoolBeacon>(coin.gameObject()),
            beacon);
  EXPECT_EQ(Tessel::ComponentStorage::ComponentStorage::GetElement<Coin>(coin.gameObject()), &coin)
      << "needSaveCS registers the copy itself";

  Pool::PoolUtility::ReturnToPool_Beacon(coin.gameObject());
  EXPECT_FALSE(pool.IsHandedOut(coin));
  EXPECT_EQ(&pool.GetObject(), &coin);
  EXPECT_EQ(coin.gameObject().GetComponents<Pool::PoolBeacon>().size(), 1u)
      << "handed out again, it keeps one beacon";

  Engine::GameObject& plain = world().CreateObject("plain");
  EXPECT_THROW(Pool::PoolUtility::ReturnToPool_Beacon(plain), std::invalid_argument);
}

// A beacon set to return on disable must tell its own object being switched off from a parent
// being switched off. Taking the copy back in the second case would hand out something its user
// has merely hidden for a while.
TEST_F(PoolTest, ABeaconThatReturnsOnDisableTakesBackACopyThatHidesItself) {
  CoinPool& pool = MakeCoinPool("Coins", 2);
  Coin& hidden = pool.GetObject();
  Coin& underHiddenParent = pool.GetObject();
  for (Coin* c : {&hidden, &underHiddenParent}) c->GetComponent<Pool::PoolBeacon>()->SetReturnOnDisable(true);
  Engine::GameObject& parent = world().CreateObject("parent");
  underHiddenParent.transform().SetParent(&parent.transform());

  hidden.gameObject().SetActive(false);
  parent.SetActive(false);
  EXPECT_FALSE(pool.IsHandedOut(hidden)) << "its own object switched off: back in the pool";
  EXPECT_TRUE(pool.IsHandedOut(underHiddenParent)) << "a parent switched off does not return it";

  hidden.gameObject().SetActive(true);
  Coin& again = pool.GetObject();
  // With both copies made and the other still in use, the returned one is the only idle copy, so
  // it must come out again.
  EXPECT_EQ(&again, &hidden);
  // Destroying an active copy must not pass for a disable that returns it, or the pool would keep
  // a dead entry. The copy takes effect as gone after the next frame.
  world().Destroy(again.gameObject());
  RunFrames(1);
  EXPECT_EQ(pool.CurrentPool()->InPool().size(), 0u) << "a destroyed copy is not returned";
  ExpectNoErrors();
}

// Two components with the same key: the error of the second is logged during creation instead of
// reaching the caller, so MakeCoinPool still returns normally and the test reads the log.
TEST_F(PoolTest, APoolComponentRegistersItsKeyOnce) {
  MakeCoinPool("Coins", 1);
  MakeCoinPool("Coins", 1);
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "ERROR, KEY SETTED, POOLED CREATE BREAK"))
      << "the second creation fails, logged";

  Engine::GameObject* transforms = nullptr;
  world().Construct([&] {
    transforms = &world().CreateObject("Transforms");
    auto& pool = transforms->AddComponent<Pool::TransformPool>();
    pool.PoolKey = "Transforms";
    pool.InitializeCount = 2;
    // The pool's own object serves as parent, so its child count gives the number of preloaded
    // copies.
    pool.PoolParent = transforms;
    pool.pooledObject = Engine::Template("Empty", [](Engine::GameObject&) {});
  });
  EXPECT_EQ(transforms->transform().ChildCount(), 2u) << "a transform pool initialises on creation";
}

}  // namespace
