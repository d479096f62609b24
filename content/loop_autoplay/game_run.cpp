#include "content/loop_autoplay/game_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/autoplay/autoplay_bot.h"
#include "content/autoplay/level_view.h"
#include "content/level/level_context.h"
#include "content/loop_autoplay/meta_visit.h"
#include "content/scenes/game_scenes.h"
#include "framework/core/player_stats.h"
#include "framework/events/event_manager.h"
#include "framework/game/game_logic.h"
#include "framework/levels/level_manager.h"
#include "meta/daily/sticky_factor_config.h"
#include "meta/economy/currency.h"
#include "meta/economy/price.h"
#include "meta/economy/reward.h"
#include "meta/quests/quest_data.h"
#include "meta/quests/quest_manager.h"
#include "meta/shop/shop_handler.h"
#include "platform/json/json.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "ui/popups/sticky_factor_popup.h"
#include "ui/screens/base_screen.h"

namespace Content::LoopAutoplay {

namespace {

using Content::Autoplay::LevelReport;
using Content::Autoplay::ReportFormat;
using Main::Levels::LevelManager;
using Main::UI::Popups::Popup;

constexpr float kFrame = 1.0f / 60.0f;
/// Simulated seconds an expected popup may take to appear and become clickable: the result delay
/// (3 s by default) plus the show and hide effects, with a wide margin.
constexpr float kPopupWaitSeconds = 30.0f;
/// Seconds the run looks at a result popup before pressing its button, as a player would.
constexpr float kReadResultSeconds = 1.5f;

constexpr std::string_view kLicensePopup = "LicensePopup";
constexpr std::string_view kStartGamePopup = "StartGamePopup";
constexpr std::string_view kWinPopup = "WinPopup";
constexpr std::string_view kLosePopup = "LosePopup";

using PurchaseListener = Engine::CallbackList<const Main::Meta::Shop::ShopHandler::Purchase&>::Callback;
using CollectListener = Engine::CallbackList<int>::Callback;
using QuestListener = Main::Meta::Quests::QuestManager::QuestEvent::Callback;

/// Drives one world from the boot scene through the levels; see game_run.h.
class GameDriver final : public PopupDriver {
 public:
  explicit GameDriver(const GameRunOptions& options)
      : _options(options),
        _out(options.out != nullptr ? *options.out : std::cout),
        _world(std::make_unique<Engine::World>(WorldOptionsOf(options))),
        _meta(*this) {
    Engine::PointerEvents::Of(*_world);
    Core::UI::Screens::Base::BaseScreen::PopupOpened().AddListener(OpenedListener());
    Main::Meta::Shop::ShopHandler::Purchased().AddListener(
        PurchaseListener::Bind<&GameDriver::WritePurchase>(this));
    Main::UI::Popups::StickyFactorPopup::Collected().AddListener(
        CollectListener::Bind<&GameDriver::WriteDaily>(this));
    Main::Meta::Quests::QuestManager::QuestReceived().AddListener(
        QuestListener::Bind<&GameDriver::WriteQuestReceived>(this));
    EventManager::Add(GameStatesEM::OnWin, Engine::Delegate<void()>([this] { Result(true); }))
        .AddTo(_disposal);
    EventManager::Add(GameStatesEM::OnFail, Engine::Delegate<void()>([this] { Result(false); }))
        .AddTo(_disposal);
  }

  ~GameDriver() override {
    _disposal.Dispose();
    Core::UI::Screens::Base::BaseScreen::PopupOpened().RemoveListener(OpenedListener());
    Main::Meta::Shop::ShopHandler::Purchased().RemoveListener(
        PurchaseListener::Bind<&GameDriver::WritePurchase>(this));
    Main::UI::Popups::StickyFactorPopup::Collected().RemoveListener(
        CollectListener::Bind<&GameDriver::WriteDaily>(this));
    Main::Meta::Quests::QuestManager::QuestReceived().RemoveListener(
        QuestListener::Bind<&GameDriver::WriteQuestReceived>(this));
    if (_options.finished) _options.finished(*_world);
    _world.reset();
  }

  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  int Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    Content::Scenes::RegisterGameScenes();
    if (_options.attach) _options.attach(*_world);
    _world->SceneManagement().StartUp(std::string(Content::Scenes::kBootScene));
    const int code = Play();
    WriteSummary(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
    return _stopped ? kExitStopped : code;
  }

 private:
  struct Opened {
    Engine::Ref<Popup> popup;
    std::string name;
  };

  static Engine::WorldOptions WorldOptionsOf(const GameRunOptions& options) {
    Engine::WorldOptions world;
    world.seed = options.seed;
    world.wallClock = options.wallClock;
    world.preferences =
        options.preferences ? options.preferences : std::make_shared<Engine::MemoryPreferenceStore>();
    return world;
  }

  Engine::Delegate<void(Popup&)> OpenedListener() {
    return Engine::Delegate<void(Popup&)>::Bind<&GameDriver::OnPopupOpened>(this);
  }

  bool Jsonl() const { return _options.format == ReportFormat::Jsonl; }

  int Play() {
    // Boot: the consent popup, or straight on to the game scene's start popup.
    if (!StepUntil([&] { return Newest(kLicensePopup) != nullptr || Newest(kStartGamePopup) != nullptr; }))
      return Stalled("the consent popup or the start popup");
    if (Popup* license = Newest(kLicensePopup); license != nullptr && Newest(kStartGamePopup) == nullptr) {
      if (!_options.acceptTerms) return ConsentRequired();
      if (!Click(*license, "AcceptButton")) return Stalled("the consent popup's Accept button");
    }
    const int levels = _options.levels < 1 ? 1 : _options.levels;
    int startPopupsSeen = 0;
    for (int ordinal = 0; ordinal < levels; ++ordinal) {
      if (!StepUntil(
              [&] { return Opens(kStartGamePopup) > startPopupsSeen && Newest(kStartGamePopup) != nullptr; }))
        return Stalled("the start popup");
      startPopupsSeen = Opens(kStartGamePopup);
      WriteQuestProgress();  // what the last level and its result moved (levels passed count on Next)
      if (!_meta.Run(*Newest(kStartGamePopup))) return kExitNotAllWon;
      if (Newest(kStartGamePopup) == nullptr) return Stalled("the start popup");
      if (!Click(*Newest(kStartGamePopup), "PlayButton")) return Stalled("the start popup's Play button");
      if (!StepUntil([] {
            auto logic = Main::Game::GameLogic::Instance();
            return logic && logic->States && logic->States->IsStarted();
          }))
        return Stalled("the level to start");
      WriteLevelStart();
      if (!PlayLevel(ordinal)) return kExitNotAllWon;
      const std::string_view resultPopup = _reports.back().won ? kWinPopup : kLosePopup;
      // The level_end line is written when the result popup opens (see OnFrameDone).
      if (!StepUntil([&] { return !_pendingEnd; })) return Stalled(std::string(resultPopup));
      if (_options.endAtResult) return _reports.back().won ? kExitAllWon : kExitNotAllWon;
      // A player reads the result for a moment before pressing on.
      const double readUntil = _world->Clocks().UnscaledNow() + kReadResultSeconds;
      StepUntil([&] { return _world->Clocks().UnscaledNow() >= readUntil; });
      Popup* popup = Newest(resultPopup);
      if (popup == nullptr) return Stalled(std::string(resultPopup));
      if (!Click(*popup, _reports.back().won ? "NextButton" : "RestartButton"))
        return Stalled(fmt::format("the {} button", resultPopup));
    }
    // The next level's start popup: the loop has stored the progress and built the next level.
    if (!StepUntil([&] { return Opens(kStartGamePopup) > startPopupsSeen; }))
      return Stalled("the next start popup");
    for (const LevelReport& report : _reports)
      if (!report.won) return kExitNotAllWon;
    return kExitAllWon;
  }

  /// Plays the started level with the bot until the loop honours a result; false on a timeout (its
  /// level_end is written at once).
  bool PlayLevel(int ordinal) {
    _result.reset();
    _levelStart = _world->Clocks().Now();
    _levelWallStart = std::chrono::steady_clock::now();
    Content::Autoplay::LevelContextView view(*_world);
    Content::Autoplay::AutoplayBot bot(_options.seed * 1000003u + static_cast<std::uint64_t>(ordinal),
                                       _options.style);
    while (!_result) {
      if (_stopped) return false;
      if (_world->Clocks().Now() - _levelStart > _options.maxLevelSeconds) {
        _world->InputState().ReleaseMouse(0);
        LevelReport report = ReportOf(view, bot, false);
        report.timedOut = true;
        _reports.push_back(report);
        WriteLevelEnd(report);
        return false;
      }
      bot.BeforeFrame(*_world, view);
      Step();
    }
    _world->InputState().ReleaseMouse(0);
    _reports.push_back(ReportOf(view, bot, *_result));
    _pendingEnd = true;
    return true;
  }

  LevelReport ReportOf(const Content::Autoplay::LevelContextView& view,
                       const Content::Autoplay::AutoplayBot& bot, bool won) const {
    LevelReport report;
    report.levelIndex = LevelManager::CurrentLevelIndex();
    if (const auto& data = LevelManager::CurrentLevelData()) report.level = data->Name();
    report.won = won;
    if (const Content::Level::LevelContext* context = view.Context()) {
      report.enemiesTotal = context->Assets().enemiesTotalCount->Value();
      report.enemiesAlive = context->Assets().enemiesAliveCount->Value();
      report.roadLength = context->RoadLength();
    }
    report.grenadeThrown = bot.GrenadeThrown();
    report.simSeconds = _world->Clocks().Now() - _levelStart;
    report.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _levelWallStart).count();
    return report;
  }

  /// Presses and releases the pointer on the button `buttonName` of `popup`, once a press there
  /// would reach it (the popup is shown and nothing covers the button). False when it never does.
  bool Click(Popup& popup, std::string_view buttonName) {
    Engine::Ref<Popup> target = &popup;
    return ClickObject([&]() -> Engine::GameObject* {
      return target ? FindNamed(target->gameObject(), buttonName) : nullptr;
    });
  }

  // PopupDriver -------------------------------------------------------------------------------------

  bool StepUntil(const std::function<bool()>& condition) override {
    return StepUntil(condition, kPopupWaitSeconds);
  }

  /// Presses and releases the pointer on the button `locate` finds, once a press there would reach
  /// it. False when it never does.
  bool ClickObject(const std::function<Engine::GameObject*()>& locate) override {
    Engine::Vector2 point{0.0f};
    const bool ready = StepUntil([&] {
      Engine::GameObject* object = locate();
      // A button or a toggle: whatever a tap works on.
      auto* button = object != nullptr ? object->GetComponent<Engine::Selectable>() : nullptr;
      if (button == nullptr || !object->ActiveInHierarchy() || !button->IsInteractable()) return false;
      const auto corners = Engine::RectTransform::Of(*object).WorldCorners();
      const Engine::Vector3 center = (corners[0] + corners[2]) * 0.5f;
      point = {center.x, center.y};
      Engine::GameObject* hit = Engine::PointerEvents::Of(*_world).Raycast(point);
      return hit != nullptr && (hit == object || hit->transform().IsChildOf(object->transform()));
    });
    if (!ready) return false;
    Engine::Input& input = _world->InputState();
    input.SetMousePosition(point);
    input.PressMouse(0);
    Step();
    input.ReleaseMouse(0);
    Step();
    return true;
  }

  void Step() {
    if (_stopped) return;
    if (_options.beforeStep) _options.beforeStep(*_world, kFrame);
    _world->Step(kFrame);
    OnFrameDone();
    if (_options.afterFrame && !_options.afterFrame(*_world)) _stopped = true;
  }

  /// Steps until `condition` holds (checked before each frame) or `seconds` of game time pass.
  bool StepUntil(const std::function<bool()>& condition, float seconds) {
    const double end = _world->Clocks().UnscaledNow() + seconds;
    while (!condition()) {
      if (_stopped || _world->Clocks().UnscaledNow() >= end) return false;
      Step();
    }
    return true;
  }

  void Stall(const std::string& waitingFor) override { Stalled(waitingFor); }

  void QuestCollected(const Main::Meta::Quests::QuestData& data) override {
    FlushOpened();
    const auto* quest = data.Scriptable();
    int reward = 0;
    std::string currency;
    if (const auto* coins =
            quest != nullptr ? dynamic_cast<const Main::Meta::Economic::CurrencyReward*>(quest->Reward.get())
                             : nullptr;
        coins != nullptr) {
      reward = coins->Count;
      if (coins->Currency) currency = coins->Currency->AssetName();
    }
    const int coins = CoinsNow();
    const int progress = Floored(data.Value());
    const int goal = Floored(data.EndValue() - data.StartValue());
    if (Jsonl())
      Line(Engine::Json{{"event", "quest_collected"},
                        {"quest", data.ScriptableName},
                        {"progress", progress},
                        {"goal", goal},
                        {"reward", reward},
                        {"currency", currency},
                        {"coins", coins}}
               .dump());
    else
      Line(fmt::format("quest collected {}  {}/{}  reward {} {}  coins {}", data.ScriptableName, progress,
                       goal, reward, currency, coins));
  }

  static int Floored(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(std::floor(static_cast<double>(value)), -2.0e9, 2.0e9));
  }

  /// A quest drawn for a section of the quests popup.
  void WriteQuestReceived(const Main::Meta::Quests::QuestData& data) {
    FlushOpened();
    const int goal = Floored(data.EndValue() - data.StartValue());
    if (Jsonl())
      Line(Engine::Json{{"event", "quest_received"}, {"quest", data.ScriptableName}, {"goal", goal}}.dump());
    else
      Line(fmt::format("quest received {}  goal {}", data.ScriptableName, goal));
  }

  /// A quest_progress line for every active quest whose progress moved since its last line (at each
  /// level's end and at each start popup).
  void WriteQuestProgress() {
    for (const auto& entry : Main::Meta::Quests::QuestManager::QuestsData()) {
      const int progress = Floored(entry.Value());
      const std::string key = entry.ScriptableName + "@" + std::to_string(entry.StartTime) + "@" +
                              std::to_string(entry.StartData.AddValue());
      auto [it, added] = _questProgress.emplace(key, progress);
      if (!added && it->second == progress) continue;
      it->second = progress;
      if (added && progress == 0) continue;
      const int goal = Floored(entry.EndValue() - entry.StartValue());
      if (Jsonl())
        Line(Engine::Json{{"event", "quest_progress"},
                          {"quest", entry.ScriptableName},
                          {"progress", progress},
                          {"goal", goal}}
                 .dump());
      else
        Line(fmt::format("quest {}  {}/{}", entry.ScriptableName, progress, goal));
    }
  }

  void OnPopupOpened(Popup& popup) { _fresh.push_back({&popup, popup.gameObject().Name()}); }

  /// Writes what this frame opened; a result popup first ends the level it reports.
  void OnFrameDone() { FlushOpened(); }

  /// Writes the popups opened since the last lines, so that lines keep the order things happened in.
  void FlushOpened() {
    for (Opened& opened : std::exchange(_fresh, {})) {
      if (_pendingEnd && (opened.name == kWinPopup || opened.name == kLosePopup)) {
        _pendingEnd = false;
        WriteLevelEnd(_reports.back());
      }
      WritePopupOpened(opened.name);
      _opened.push_back(std::move(opened));
    }
  }

  /// How many popups named `name` have opened so far.
  int Opens(std::string_view name) const {
    int count = 0;
    for (const Opened& opened : _opened) count += opened.name == name ? 1 : 0;
    return count;
  }
  /// The newest popup named `name` that still stands open, or null.
  Popup* Newest(std::string_view name) const override {
    for (auto it = _opened.rbegin(); it != _opened.rend(); ++it)
      if (it->name == name && it->popup && !it->popup->IsClosed() &&
          !it->popup->gameObject().IsDestroyRequested())
        return it->popup.Get();
    return nullptr;
  }

  void Result(bool won) {
    if (!_result) _result = won;
  }

  static int CoinsNow() {
    auto logic = Main::Game::GameLogic::Instance();
    if (!logic || !logic->Earned()) return 0;
    const auto& currency = logic->Earned()->ObservedCurrency.Get();
    return currency ? currency->Count() : 0;
  }

  // Report lines ---------------------------------------------------------------------------------

  void Line(const std::string& text) { _out << text << '\n' << std::flush; }

  void WritePopupOpened(const std::string& name) {
    if (Jsonl())
      Line(Engine::Json{{"event", "popup_opened"}, {"name", name}}.dump());
    else
      Line(fmt::format("popup {}", name));
  }

  void WriteLevelStart() {
    _levelStartCoins = CoinsNow();
    const int index = LevelManager::CurrentLevelIndex();
    if (Jsonl())
      Line(Engine::Json{{"event", "level_start"}, {"level_index", index}}.dump());
    else
      Line(fmt::format("level {}  start", index));
  }

  void WriteLevelEnd(const LevelReport& report) {
    const int coins = CoinsNow();
    _coins = coins;
    if (_options.levelEnded) _options.levelEnded(report, coins - _levelStartCoins);
    const std::string line = Content::Autoplay::FormatReport(report, _options.format);
    if (Jsonl()) {
      Engine::Json json = Engine::Json::parse(line);
      json["coins"] = coins;
      Line(json.dump());
    } else {
      Line(fmt::format("{}  coins {}", line, coins));
    }
    WriteQuestProgress();
  }

  /// A purchase line: what was bought, its price in its currency, and the balance after it.
  void WritePurchase(const Main::Meta::Shop::ShopHandler::Purchase& purchase) {
    // Collecting the daily reward buys its series: that is the daily_collected line.
    if (const auto& series = Main::Meta::Daily::StickyFactorConfig::Instance().Rewards;
        series && purchase.item == series->AssetName())
      return;
    FlushOpened();
    int price = 0;
    int balance = 0;
    std::string currency;
    if (const auto* coins = dynamic_cast<const Main::Meta::Economic::CurrencyPrice*>(purchase.price);
        coins != nullptr && coins->Currency) {
      price = coins->Count;
      currency = coins->Currency->AssetName();
      balance = coins->Currency->Count();
    } else if (const auto* wins =
                   dynamic_cast<const Main::Meta::Economic::GameProgressionPrice*>(purchase.price)) {
      price = wins->RequiresVictories();
      currency = "Wins";
      balance = Main::Player::PlayerStats::WinsCount();
    }
    if (Jsonl())
      Line(Engine::Json{{"event", "purchase"},
                        {"item", purchase.item},
                        {"price", price},
                        {"currency", currency},
                        {"balance", balance}}
               .dump());
    else
      Line(fmt::format("purchase {}  {} {}  balance {}", purchase.item, price, currency, balance));
  }

  /// A daily reward line: the day collected and the coins after it.
  void WriteDaily(int day) {
    FlushOpened();
    const int coins = CoinsNow();
    if (Jsonl())
      Line(Engine::Json{{"event", "daily_collected"}, {"day", day}, {"coins", coins}}.dump());
    else
      Line(fmt::format("daily reward  day {}  coins {}", day, coins));
  }

  int ConsentRequired() {
    const std::string message =
        "Quillon: the terms have not been accepted; the run stops at the consent popup (--accept-terms "
        "accepts them)";
    if (Jsonl())
      Line(Engine::Json{{"event", "consent_required"}, {"message", message}}.dump());
    else
      Line(message);
    return kExitConsentRequired;
  }

  int Stalled(const std::string& waitingFor) {
    if (_stopped) return kExitStopped;
    const std::string message = fmt::format("Quillon: the game stalled waiting for {}", waitingFor);
    if (Jsonl())
      Line(Engine::Json{{"event", "stalled"}, {"waiting_for", waitingFor}, {"message", message}}.dump());
    else
      Line(message);
    return kExitNotAllWon;
  }

  void WriteSummary(double wallMs) {
    if (_reports.empty()) return;
    // A run stopped between a level's result and its popup still reports the level, with the
    // coins its win has credited by now.
    if (_pendingEnd) {
      _pendingEnd = false;
      WriteLevelEnd(_reports.back());
    }
    int wins = 0;
    double sim = 0.0;
    for (const LevelReport& r : _reports) {
      wins += r.won ? 1 : 0;
      sim += r.simSeconds;
    }
    const int fails = static_cast<int>(_reports.size()) - wins;
    // Simulated seconds over wall seconds, the boot included: how many times faster than real time.
    const double simulated = _world->Clocks().Now();
    const double speed = wallMs > 0.0 ? simulated / (wallMs / 1000.0) : 0.0;
    if (Jsonl()) {
      Line(Engine::Json{{"event", "game_end"},
                        {"levels", _reports.size()},
                        {"wins", wins},
                        {"fails", fails},
                        {"coins", _coins},
                        {"sim_seconds", Content::Autoplay::RoundedTo(_world->Clocks().Now(), 3)},
                        {"wall_ms", Content::Autoplay::RoundedTo(wallMs, 1)},
                        {"speed", Content::Autoplay::RoundedTo(speed, 1)}}
               .dump());
    } else {
      Line(fmt::format(
          "{} levels: {} won, {} lost; coins {}; {:.1f} s of play, {:.1f} s simulated in {:.0f} ms "
          "({:.0f} times real time)",
          _reports.size(), wins, fails, _coins, sim, simulated, wallMs, speed));
    }
  }

  const GameRunOptions& _options;
  std::ostream& _out;
  std::unique_ptr<Engine::World> _world;
  EventDisposal _disposal;
  std::vector<Opened> _fresh;
  std::vector<Opened> _opened;
  std::vector<LevelReport> _reports;
  std::optional<bool> _result;
  bool _pendingEnd = false;
  bool _stopped = false;
  int _coins = 0;
  /// The progress last reported of each active quest (by name, start time and start figure).
  std::map<std::string, int> _questProgress;
  int _levelStartCoins = 0;
  double _levelStart = 0.0;
  std::chrono::steady_clock::time_point _levelWallStart;
  MetaVisit _meta;
};

}  // namespace

int RunGame(const GameRunOptions& options) {
  GameDriver driver(options);
  return driver.Run();
}

}  // namespace Content::LoopAutoplay
