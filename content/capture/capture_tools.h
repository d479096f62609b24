#pragma once
// The capture tools for recording footage of the game (the --capture flag): a hand that follows the
// pointer over everything, the visual theme switch, and a placeholder camera that removes itself.
//
//   H  shows or hides the hand (HandSimulator::SwitchVisible)
//   V  the next visual theme (VisualSwitcher::SwitchVisual, through its hook)
// The tools are kept across scene loads.

namespace Engine {
class World;
}

namespace Content::Capture {

/// Adds the capture tools to `world` (call before the first scene starts).
void AddCaptureTools(Engine::World& world);

}  // namespace Content::Capture
