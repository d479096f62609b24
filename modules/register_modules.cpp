/*
 * Registers the toolkit, two configs, the movement kinds and the marker template behind a single
 * named registry entry.
 */
#include "modules/register_modules.h"

#include <string>

#include "modules/obstacles/dynamic_moving_type.h"
#include "modules/roaming/ai_config.h"
#include "modules/trajectory/trajectory_config.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "toolkit/register_toolkit.h"

namespace Misc {

void RegisterModules(Engine::Registry& registry) {
  // A false result skips everything below, the toolkit included.
  if (!registry.Enter("quillon_modules")) return;
  RegisterToolkit(registry);
  Configuration::AddConfig<Trajectory::TrajectoryConfig>(registry);
  // Enemy reads its corpse time through this config's Instance().
  Configuration::AddConfig<Bramble::Enemies::AIConfig>(registry);
  // DynamicObstacle holds its kind through the abstract base, so JSON has to name the concrete
  // class; a new movement kind needs its own AddKind here.
  registry.AddKind<Entities::DynamicObstacles::Moving>().AddKind<Entities::DynamicObstacles::Rotating>();
  // The preview's landing marker that TrajectoryConfig names: a flat, see-through red disc.
  Engine::Templates::Register(std::string(Trajectory::kLandingMarkerTemplate), [](Engine::GameObject& root) {
    constexpr Engine::Color kMarker{0.98f, 0.30f, 0.18f, 0.32f};
    // Being a child of the root, the disc follows wherever the root is placed.
    Engine::GameObject& disc = root.world().CreateObject("Ring", &root.transform(), {0.0f, 0.02f, 0.0f});
    // Equal x and z keep the cylinder round, while the small y flattens it.
    disc.transform().SetLocalScale({1.6f, 0.02f, 1.6f});
    disc.AddComponent<Engine::ShapeRenderer>(Engine::PrimitiveShape::Cylinder)
        .SetMaterial(Engine::Material(kMarker, true));
  });
}

}  // namespace Misc
