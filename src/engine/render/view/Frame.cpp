#include "engine/render/view/Frame.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Guard.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/view/Lighting.h"
#include "engine/render/view/Quality.h"
#include "engine/render/view/ScreenEffect.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/render/view/Visibility.h"

namespace engine::Frame {
namespace {

/// How far models in the overlay may reach towards the viewer and away, in pixels.
constexpr float OVERLAY_DEPTH = 4000.f;

using Entries = std::span<const DrawList::Entry* const>;

/// A texture that is kept from frame to frame for one purpose.
class Scratch {
public:
    Surface OfSize(int width, int height) {
        width = std::clamp(width, 1, Texture::MAX_SIDE);
        height = std::clamp(height, 1, Texture::MAX_SIDE);
        if (!m_texture || m_texture->width() != width || m_texture->height() != height)
            m_texture = std::make_unique<RenderTexture>(width, height);
        return {m_texture.get(), {0, 0, width, height}};
    }

private:
    std::unique_ptr<RenderTexture> m_texture;
};

struct Workspace {
    DrawList list;
    Scratch screen;  // an off-screen window's own surface does not grow with it
    Scratch scaledWorld;
    Scratch effectSource;
} workspace;

GlDevice& Device() {
    return *GlDevice::Current();
}

bool ClearsColor(const Camera& camera) {
    return camera.clearMode() == ClearMode::Sky || camera.clearMode() == ClearMode::Color;
}

Surface SurfaceOf(const Camera& camera) {
    const Rect pixels = camera.pixelRect();
    const int left = Math::RoundToInt(pixels.xMin());
    const int bottom = Math::RoundToInt(pixels.yMin());
    return {camera.targetTexture() ? camera.targetTexture().get() : ScreenSurface().texture,
            {left, bottom, Math::RoundToInt(pixels.xMax()) - left, Math::RoundToInt(pixels.yMax()) - bottom}};
}

std::array<Vertex, 4> ScreenQuad(float depth) {
    std::array<Vertex, 4> quad;
    for (size_t i = 0; i < quad.size(); ++i)
        quad[i] = {.position = Vec3(QUAD_CORNERS[i] * 2.f - Vec2::one, depth), .uv = QUAD_CORNERS[i]};
    return quad;
}

/// At the far plane, so that only the pixels which the opaque things have left are shaded.
void DrawSky(const Material& sky, const Camera& camera) {
    std::array<Vertex, 4> quad = ScreenQuad(1.f);
    for (Vertex& corner : quad) corner.normal = camera.ViewportPointToRay(corner.uv).direction;
    Device().Execute({.material = &sky, .vertices = quad});
}

/// Whether the sky leaves no pixel as a clear would have: it shades every pixel that it covers, and each opaque thing
/// before it sets the colour wherever it sets the depth. Then clearing the colour first would be work for nothing.
bool SkyCovers(const Material& sky, Entries opaque) {
    const ShaderSource* source = sky.shader() ? &sky.shader()->source() : nullptr;
    const auto discards = [](const std::string& text) { return text.find("discard") != std::string::npos; };
    if (!source || sky.state().blends() || discards(source->common) || discards(source->fragment)) return false;
    return std::ranges::none_of(opaque, [](const DrawList::Entry* entry) {
        return entry->draw.material->state().blends() || !entry->draw.mask.writesColor;
    });
}

Entries Collect(const DrawView& view) {
    DrawList& list = workspace.list;
    list.Begin(view);
    if (view.camera) {
        for (Renderer* renderer : Visibility::SeenBy(*view.camera)) Guard(renderer, [&] { renderer->Submit(list); });
    }
    // By index: submitting may enable another.
    for (size_t i = 0; i < Drawable::All().size(); ++i) Guard(nullptr, [&] { Drawable::All()[i]->Submit(list); });
    return list.Sort();
}

void Execute(Entries entries) {
    for (const DrawList::Entry* entry : entries) {
        if (entry->clearsDepth) Device().ClearDepth();
        Device().Execute(entry->draw);
    }
}

/// Keeps what carries the replacement's tag, each with the replacement's material.
Entries Replace(Entries entries, const Replacement& replacement) {
    static std::vector<DrawList::Entry> kept;
    static std::vector<const DrawList::Entry*> order;
    kept.clear();
    order.clear();
    const std::string value = replacement.material->Tag(replacement.tag);
    if (value.empty()) return {};
    for (const DrawList::Entry* entry : entries) {
        if (entry->draw.material->Tag(replacement.tag) != value) continue;
        DrawList::Entry& copy = kept.emplace_back(*entry);
        copy.draw.material = replacement.material;
    }
    for (const DrawList::Entry& entry : kept) order.push_back(&entry);
    return order;
}

void DrawScene(const Camera& camera, const Surface& surface, const std::optional<Replacement>& replacement) {
    const DrawView view = camera.view();
    Entries entries = Collect(view);
    const Material* sky = camera.clearMode() == ClearMode::Sky ? Lighting::Current().sky.get() : nullptr;
    if (replacement && replacement->material) {
        entries = Replace(entries, *replacement);
        sky = nullptr;
    }

    const auto firstTransparent = std::ranges::partition_point(
        entries, [](const DrawList::Entry* entry) { return entry->draw.queue <= RenderQueue::LAST_OPAQUE; });
    const Entries opaque{entries.begin(), firstTransparent};

    Device().SetSurface(surface);
    Device().SetView(view);
    if (ClearsColor(camera) && !(sky && SkyCovers(*sky, opaque))) Device().ClearColor(camera.backgroundColor());
    if (camera.clearMode() != ClearMode::Nothing) Device().ClearDepthAndStencil();

    Execute(opaque);
    if (sky && sky->shader()) DrawSky(*sky, camera);
    Execute({firstTransparent, entries.end()});
}

void ApplyEffects(const Camera& camera, const Surface& surface) {
    for (ScreenEffect* effect : camera.GetComponents<ScreenEffect>()) {
        const Material* material = nullptr;
        if (effect->enabled()) Guard(effect, [&] { material = effect->PreparePass(); });
        if (!material) continue;

        Surface source;
        if (!material->state().blends()) {
            source = workspace.effectSource.OfSize(surface.area.width, surface.area.height);
            Device().Copy(surface, source);
        }
        Device().SetSurface(surface);
        DrawPass(*material, source.texture);
    }
}

void DrawOverlay() {
    const Vec2 size = Screen::Size();
    const DrawView view{.projection = Mat4::Orthographic(0.f, size.x, 0.f, size.y, -OVERLAY_DEPTH, OVERLAY_DEPTH),
                        .position = Vec3(size * 0.5f, -OVERLAY_DEPTH)};
    const Entries entries = Collect(view);
    Lighting::Current().Publish();
    Device().SetSurface(ScreenSurface());
    Device().SetView(view);
    const auto needsClear = [](const DrawList::Entry* entry) {
        return entry->draw.mask.stencil != StencilMode::Off || entry->draw.material->state().depthTest;
    };
    if (std::ranges::any_of(entries, needsClear)) Device().ClearDepthAndStencil();
    Execute(entries);
}

bool CoversScreen(const Camera* camera) {
    return !camera->targetTexture() && ClearsColor(*camera) && camera->viewport() == Rect(Vec2::zero, Vec2::one);
}

void DrawIfShown() {
    if (Window::DrawsEveryFrame()) DrawScreen();
}

}  // namespace

FRAME_STEP(Phase::Drawing, DrawIfShown)
FRAME_STEP(Phase::Shutdown, [] { workspace = {}; })

Surface ScreenSurface() {
    if (Window::Visible()) return {nullptr, {0, 0, Screen::Width(), Screen::Height()}};
    return workspace.screen.OfSize(Screen::Width(), Screen::Height());
}

void DrawScreen() {
    if (!GlDevice::Current()) return;
    DrawStatistics& statistics = Device().statistics();
    statistics.draws = statistics.triangles = 0;

    Device().SetSurface(ScreenSurface());
    if (Window::DrawsEveryFrame()) ShaderWarmUp::Run(Device());
    // What the warm-up compiled needs the compiler no more: its tables go before the frame's draws send what they
    // draw for the first time, rather than on top of it.
    if (!ShaderWarmUp::Waiting()) Device().ReleaseCompiler();
    if (std::ranges::none_of(Camera::All(), CoversScreen)) {
        Device().ClearColor(Color::black);
        Device().ClearDepthAndStencil();
    }

    for (size_t i = 0; i < Camera::All().size(); ++i) DrawCamera(*Camera::All()[i]);
    DrawOverlay();
    // Once what has loaded is compiled, the compiler's tables go until the next load rather than weigh on its peak.
    if (!ShaderWarmUp::Waiting()) Device().ReleaseCompiler();
}

void DrawCamera(const Camera& camera, const std::optional<Replacement>& replacement) {
    if (!GlDevice::Current()) return;
    const Surface target = SurfaceOf(camera);
    if (target.area.empty()) return;
    Lighting::Current().Publish();

    const float scale = Quality::WorldScale();
    const bool scaled = scale != 1.f && camera.scalable() && !camera.targetTexture() && ClearsColor(camera);
    const Surface surface = scaled ? workspace.scaledWorld.OfSize(Math::RoundToInt(target.area.width * scale),
                                                                  Math::RoundToInt(target.area.height * scale))
                                   : target;
    DrawScene(camera, surface, replacement);
    if (!replacement) ApplyEffects(camera, surface);
    if (scaled) {
        Device().Copy(surface, target);
        Device().SetSurface(target);
        Device().ClearDepthAndStencil();
    }
}

void DrawPass(const Material& material, const Texture* source) {
    if (!material.shader()) return;
    const std::array<Vertex, 4> quad = ScreenQuad(-1.f);
    Device().SetView({});
    Device().Execute({.material = &material, .vertices = quad, .texture = source});
}

}  // namespace engine::Frame
