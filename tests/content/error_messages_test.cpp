// Error messages of every layer share one form: "Class.Method: what went wrong (got value)".

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "framework/levels/levels_config.h"
#include "gameplay/towers/radius_scaler.h"
#include "meta/economy/price.h"
#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "tests/support/engine_test.h"
#include "toolkit/damage/damageable.h"

namespace {

// Provokes one error in each of several layers and checks the shape of its message. A row holds
// the call to make, the text the message must start with and the value it must show. One loop runs
// the rows and treats a call that returns normally as a failure. The fixture is needed for the
// rows that create objects in a world.
class ErrorMessagesTest : public Testing::EngineTest {};

TEST_F(ErrorMessagesTest, EveryLayerNamesTheClassAndMethodThenTheValue) {
  const struct {
    const char* layer;
    std::function<void()> call;
    const char* start;
    const char* value;  // empty: the fault has no value to show
  } cases[] = {
      {"platform, json",
       [] {
         // The target is an int and the JSON holds a string, so the read has to fail on the kind.
         int n = 0;
         Engine::FromJson(Engine::Json("x"), n);
       },
       "Json.Read: ", "(got a string)"},
      {"platform, scene", [this] { world().CreateObject("A").SetLayer(40); },
       "GameObject.SetLayer: ", "(got 40)"},
      {"framework", [] { Main::Levels::LevelsConfig().LevelAt(-5); }, "LevelsConfig.LevelAt: ", "(got -5)"},
      {"meta", [] { (void)Main::Meta::Economic::CurrencyPrice{}.IsCanBuy(); },
       "CurrencyPrice.IsCanBuy: ", ""},
      {"toolkit",
       [] { Core::Damagables::Damageable::GetAllEnemysOfTeam(static_cast<Core::Damagables::Team>(7)); },
       "Damageable.GetAllEnemysOfTeam: ", "(got 7)"},
      {"gameplay",
       [this] {
         // The expected text "(got -1" leaves out the closing bracket, so decimals printed after
         // the 1 do not matter.
         world().CreateObject("Tower").AddComponent<Quillon::Towers::RadiusScaler>().SetRadius(-1.0f);
       },
       "RadiusScaler.SetRadius: ", "(got -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const std::string message = e.what();
      // rfind with position 0 can match only at the very start, so this checks a prefix; the class
      // name further inside the message would not pass.
      EXPECT_EQ(message.rfind(c.start, 0), 0u) << message;
      EXPECT_NE(message.find(c.value), std::string::npos) << message;
    }
  }
}

}  // namespace
