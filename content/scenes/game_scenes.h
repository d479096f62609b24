#pragma once
// The game's scenes, registered by name with Engine::SceneRegistry by the game's Register function,
// and the start-up hook that applies the application settings.
//
//   "Boot"    the boot scene the application starts in (also registered as "Loader"): the loader
//             screen (fill bar, percent label, the consent popup on first launch) and MainLoader,
//             which loads the game scene
//   "Game"    the game scene (the name LoadingConfig.GameSceneName gives): the game loop (GameLogic,
//             GameStateHandler, SoGameEventsProvider, InGameEarnedCurrency of "Currencies/Coins"),
//             the game screen, the level manager with a SimpleLevelGenerator, PlayerLogic, the
//             persistent MainHandler, ScenesLoader, the sound objects and the background music, and
//             the level reward: every won level credits LevelWinCoins(CurrentLevelIndex) coins on
//             GameStatesEM.OnWin, which the win popup then shows; the ConsoleSpawner (the developer
//             console, when ConsoleConfig and the build have one); and, as each level is loaded, the
//             cameras of the level being replaced are switched off (it stays until the end of that
//             frame, and the new level's drawing input takes the main camera on its first frame)
// After the first scene has loaded, AppSetup::Init applies the target frame rate.

#include <string_view>

namespace Engine {
class Registry;
class World;
}  // namespace Engine

namespace Content::Scenes {

/// The boot scene's name: the front-ends start in it when it is registered.
inline constexpr std::string_view kBootScene = "Boot";
/// The boot scene's second name.
inline constexpr std::string_view kLoaderScene = "Loader";
inline constexpr std::string_view kGameScene = "Game";
/// The currency the game's levels reward and the win popup counts.
inline constexpr std::string_view kCoinsCurrency = "Currencies/Coins";

/// Registers "Boot", "Loader" and "Game", and the hook that runs AppSetup::Init after the first scene
/// (RegisterContent calls it). Reads no resource.
void AddGameScenes(Engine::Registry& registry);
/// Registers "Boot", "Loader" and "Game", and the game scene again under LoadingConfig's GameSceneName when
/// that differs (so a configuration that renames it still loads). Reads LoadingConfig: call it once the
/// resource root is set.
void RegisterGameScenes();

/// The boot scene's objects, built into the active scene of `world`.
void BuildLoaderScene(Engine::World& world);
/// The game scene's objects, built into the active scene of `world`.
void BuildGameScene(Engine::World& world);

/// The coins a won level at `levelIndex` (LevelManager::CurrentLevelIndex) credits: 10, then 5 more
/// for each level further on, up to 100.
int LevelWinCoins(int levelIndex);

}  // namespace Content::Scenes
