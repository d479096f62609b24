/*
 * Routes every theme change through Apply, which is reached on creation, from the selection event
 * and from SetRoad. The scene references in _settings are tested before use, so missing ones are
 * skipped, while fog goes to the current render settings.
 */
#include "content/level/level_theme.h"

#include "content/meta/theme_visual.h"
#include "meta/skins/skybox_handler.h"
#include "meta/skins/visual_manager.h"
#include "platform/camera/camera.h"
#include "platform/rendering/render_settings.h"

namespace Content::Level {

using Main::Meta::Skins::VisualManager;

void LevelTheme::OnCreated() {
  VisualManager::OnChangeVisual().AddListener(
      VisualManager::ChangeEvent::Callback::Bind<&LevelTheme::Apply>(this));
  // The event reports only later changes, so the selection already in force is applied here.
  Apply(VisualManager::SelectedVisual());
}

void LevelTheme::OnDestroyed() {
  // Binds the same method and object as in OnCreated, so the event keeps no callback into a
  // destroyed component.
  VisualManager::OnChangeVisual().RemoveListener(
      VisualManager::ChangeEvent::Callback::Bind<&LevelTheme::Apply>(this));
}

void LevelTheme::SetRoad(Engine::LineRenderer* edge, Engine::LineRenderer* surface) {
  _settings.roadEdge = edge;
  _settings.roadSurface = surface;
  // Read before Apply recolours the lines, since these colours are the fallback for transparent
  // theme colours.
  if (edge != nullptr) _settings.levelEdge = edge->StartColor();
  if (surface != nullptr) _settings.levelSurface = surface->StartColor();
  Apply(VisualManager::SelectedVisual());
}

void LevelTheme::Apply(const std::shared_ptr<Main::Meta::Skins::VisualData>& visual) {
  // A null visual also yields null here and returns early.
  const auto* theme = dynamic_cast<const Meta::ThemeVisual*>(visual.get());
  if (theme == nullptr) return;
  if (_settings.roadEdge)
    _settings.roadEdge->SetColor(theme->Road.EdgeColor.a > 0.0f ? theme->Road.EdgeColor
                                                                : _settings.levelEdge);
  if (_settings.roadSurface)
    _settings.roadSurface->SetColor(theme->Road.Color.a > 0.0f ? theme->Road.Color : _settings.levelSurface);
  Engine::RenderSettings& settings = Engine::RenderSettings::Current();
  settings.SetFog(theme->Fog.enabled);
  settings.SetFogColor(theme->Fog.color);
  settings.SetFogStartDistance(theme->Fog.startDistance);
  settings.SetFogEndDistance(theme->Fog.endDistance);
  if (_settings.camera) _settings.camera->SetBackgroundColor(theme->Background);
  if (_settings.sky) _settings.sky->Init(theme->Sky);
}

}  // namespace Content::Level
