#pragma once

namespace engine {

/// The one window and its drawing context, which the engine opens as `EngineOptions::display` says.
///
/// Each frame it pumps the system's events: closing and focus go to `Engine`, and Alt+Enter toggles full screen.
namespace Window {

/// False off screen and undrawn.
bool Visible();
bool IsFullscreen();
void SetFullscreen(bool fullscreen);

/// Off screen, the screen is drawn only when its pixels are asked for, unless this is set.
bool DrawsEveryFrame();
void SetDrawsEveryFrame(bool everyFrame);

/// Holds off the screen saver, for play that the desktop would take for idleness.
void KeepScreenAwake(bool awake);

/// Does nothing unless the window is visible and not full screen.
void RequestSize(int width, int height);

}  // namespace Window

}  // namespace engine
