/*
 * Answers the bot's questions by reading the live level on each call, caching only a reference to
 * its LevelContext. Every query except Grenade goes through Context(), which lets go of a level
 * that is being destroyed and looks for another, so one view can serve across a level change.
 * While there is no level, the queries fall back to neutral values such as null, false or an empty
 * list.
 */
#include "content/autoplay/level_view.h"

#include "content/level/level_context.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/grenade/grenade_button.h"
#include "gameplay/grenade/grenade_config.h"
#include "gameplay/road/road_config.h"
#include "gameplay/towers/tower_independent.h"
#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"

namespace Content::Autoplay {

Level::LevelContext* LevelContextView::Context() const {
  if (auto* current = _context.Get(); current != nullptr && !current->gameObject().IsDestroyRequested())
    return current;
  // Cleared before the search, so that if no level qualifies the answer is null and not the level
  // on its way out.
  _context = nullptr;
  // The newest level: a replaced one stays in the scene until the end of the frame it was replaced in.
  for (auto* context : _world.FindObjectsOfType<Level::LevelContext>())
    if (!context->gameObject().IsDestroyRequested()) _context = context;
  return _context.Get();
}

Engine::Camera* LevelContextView::Camera() const {
  auto* context = Context();
  return context != nullptr ? context->Parts().camera.Get() : nullptr;
}

bool LevelContextView::CanDraw() const {
  auto* context = Context();
  if (context == nullptr || !context->Assets().isDrawingEnable->Value()) return false;
  // A design without towers has nothing to wait for; otherwise an empty list means they are not
  // placed yet, and a stroke must wait.
  return context->Design().Towers.Count == 0 || !context->Towers().empty();
}

Engine::Vector3 LevelContextView::RoadStart() const {
  auto* context = Context();
  return context != nullptr ? context->RoadStart() : Engine::Vector3{0.0f};
}

// Without a level the limit comes from the road configuration, so the bot gets the configured
// distance and not 0.
float LevelContextView::MaxRoadLength() const {
  auto* context = Context();
  return context != nullptr ? context->RoadLengthLimit()
                            : Quillon::Road::RoadConfig::Instance().MaxDistance();
}

Engine::Bounds LevelContextView::DrawableArea() const {
  auto* context = Context();
  return context != nullptr ? context->Design().GroundArea() : Engine::Bounds{};
}

std::vector<TowerInfo> LevelContextView::Towers() const {
  std::vector<TowerInfo> towers;
  if (auto* context = Context())
    for (auto* tower : context->Towers()) towers.push_back({tower->transform().Position(), tower->Radius()});
  return towers;
}

// The position is handed back unchanged; only the radius is looked up, and it is 0 without a
// level.
TowerInfo LevelContextView::BaseAt(Engine::Vector3 position) const {
  auto* context = Context();
  return {position, context != nullptr ? context->Design().Base.Radius : 0.0f};
}

bool LevelContextView::IsPathBuilt() const {
  auto* context = Context();
  // The base is placed by the same signal that completes the path.
  return context != nullptr && context->Base() != nullptr;
}

// Skips references whose enemy is gone as well as dead enemies still listed. The id is the enemy's
// address, which a later enemy may reuse, so it identifies one only while that enemy exists.
std::vector<EnemyInfo> LevelContextView::LivingEnemies() const {
  std::vector<EnemyInfo> enemies;
  if (auto* context = Context())
    for (const auto& ref : context->Assets().enemies->ToArray())
      if (auto* enemy = ref.Get(); enemy != nullptr && !enemy->IsDead())
        enemies.push_back({reinterpret_cast<std::uintptr_t>(enemy), enemy->transform().Position()});
  return enemies;
}

std::optional<Engine::Vector2> LevelContextView::GrenadeButton() const {
  auto* context = Context();
  auto* button = context != nullptr ? context->Parts().grenadeButton.Get() : nullptr;
  // A button that is hidden, also through a parent, or not interactable counts as absent, so the
  // bot gets no point to press.
  if (button == nullptr || !button->gameObject().ActiveInHierarchy() || !button->Interactable())
    return std::nullopt;
  // The level's canvas is an overlay: its world units are screen pixels.
  const auto corners = Engine::RectTransform::Of(button->gameObject()).WorldCorners();
  // The midpoint of two opposite corners is the centre: (100, 40) and (180, 120) give (140, 80).
  const Engine::Vector3 center = (corners[0] + corners[2]) * 0.5f;
  return Engine::Vector2{center.x, center.y};
}

// Reads the shared configuration only, so it answers even before a level exists.
GrenadeInfo LevelContextView::Grenade() const {
  const auto& config = Quillon::Grenade::GrenadeConfig::Instance();
  return {config.Radius(), config.JumpDuration()};
}

}  // namespace Content::Autoplay
