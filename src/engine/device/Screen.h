#pragma once

#include "engine/base/Event.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

/// The size of what the game draws to, in pixels. It has one while undrawn too.
namespace Screen {

int Width();
int Height();
Vec2 Size();
/// A window counts as a device held the way that its shape suggests.
DeviceOrientation Orientation();
/// A visible window is asked for that size, and may refuse it.
void SetSize(int width, int height);
/// For the window, to say what size it has.
void OnResized(int width, int height);
/// Heard as soon as the size changes, before the next frame is laid out or drawn.
Event<>& onSizeChanged();

/// The scene as it stands, drawn afresh. While undrawn it is black.
std::shared_ptr<Texture> Capture();
/// Writes `Capture` as a PNG file; false, and an error, if that fails.
bool SaveScreenshot(const std::filesystem::path& file);

}  // namespace Screen

}  // namespace engine
