#pragma once
// LiveReload: while the game runs in the window, an edited file under resources/Configs/ or
// resources/Levels/ is read again within a second.
//
// A configuration file that reads replaces its configuration object (ObjectConfig<>::Override: the
// next Instance() answers the new values); a level file that reads replaces the cached level (and
// the level list is read again, so it points at it). Then the level being played restarts with the
// new values. A file that does not read changes nothing — the old values stay in use — and its
// fault (the file, the line, the problem) is logged and shown on screen until a later reload reads.
// The files are watched with inotify, or polled where inotify is not available.

#include <memory>
#include <string>

#include "platform/files/file_watcher.h"
#include "platform/scene/ref.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Content::Reload {

class LiveReload {
 public:
  /// Real seconds between two looks at the files.
  static constexpr double kCheckSeconds = 0.25;

  /// Watches the resource root's Configs and Levels folders for `world`.
  explicit LiveReload(Engine::World& world,
                      Engine::FileWatcher::Mode mode = Engine::FileWatcher::Mode::Automatic);
  ~LiveReload();

  /// Call after every frame: every kCheckSeconds of real time it reloads what changed.
  void AfterFrame();
  /// The fault on screen, empty when none.
  const std::string& Message() const { return _message; }
  /// Whether the files are watched with inotify (false: polled).
  bool UsesInotify() const { return _watcher.UsesInotify(); }

 private:
  /// Reloads resource `path` ("Configs/EnemiesConfig"); false and the message set when it does not read.
  bool Reload(const std::string& path);
  void Show(const std::string& message);

  Engine::World& _world;
  Engine::FileWatcher _watcher;
  double _nextCheck = 0.0;
  std::string _message;
  Engine::Ref<Engine::GameObject> _overlay;
};

}  // namespace Content::Reload
