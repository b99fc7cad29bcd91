/*
 * Holds the size of the game's drawing area and tells listeners when it changes. With a visible
 * window, `SetSize` only asks, and the new size comes back through `OnResized`; otherwise it takes
 * effect at once.
 */
#include "engine/device/Screen.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/device/Window.h"
#include "engine/render/Graphics.h"

namespace engine::Screen {
namespace {

int screenWidth = 1280;
int screenHeight = 720;

}  // namespace

int Width() {
    return screenWidth;
}

int Height() {
    return screenHeight;
}

Vec2 Size() {
    return Vec2(screenWidth, screenHeight);
}

DeviceOrientation Orientation() {
    // A square counts as landscape.
    return screenWidth < screenHeight ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

void SetSize(int width, int height) {
    Window::Visible() ? Window::RequestSize(width, height) : OnResized(width, height);
}

void OnResized(int width, int height) {
    // Sizes are clamped first, so a width of 0 is kept as 1. Both sides are stored before
    // listeners are called, and a report that changes neither calls no one.
    const int oldWidth = std::exchange(screenWidth, std::clamp(width, 1, Texture::MAX_SIDE));
    const int oldHeight = std::exchange(screenHeight, std::clamp(height, 1, Texture::MAX_SIDE));
    if (oldWidth != screenWidth || oldHeight != screenHeight) onSizeChanged().Invoke();
}

Event<>& onSizeChanged() {
    // Made on first use, so it exists however early a listener asks for it.
    static Event<> changed;
    return changed;
}

std::shared_ptr<Texture> Capture() {
    return Graphics::ReadPixels(nullptr);
}

bool SaveScreenshot(const std::filesystem::path& file) {
    const FileStatus status = Files::Write(file, Capture()->EncodePng());
    if (!status) Log::Error("The screenshot could not be written: {}", status.message);
    return static_cast<bool>(status);
}

}  // namespace engine::Screen
