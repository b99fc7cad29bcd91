#pragma once

namespace engine {

/// The one window and its drawing context, which the engine opens as `EngineOptions::display` says.
///
/// Each frame it pumps the system's events: closing and focus go to `Engine`, and Alt+Enter toggles full screen.
namespace Window {

/// The window opens on a thread of its own while the game starts. This returns once it is open, and throws what kept
/// it from opening, if anything did, each time it is called. Whatever needs the window or its drawing context waits
/// for it by itself; the engine calls this before the first frame draws. Main thread only.
void AwaitOpening();
/// Whether the window is open and taken over by the main thread; never undrawn.
bool Opened();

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
