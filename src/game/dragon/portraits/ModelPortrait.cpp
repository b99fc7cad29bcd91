#include "game/dragon/portraits/ModelPortrait.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace ModelPortrait {
namespace {

constexpr float FIELD_OF_VIEW = 30.f;  // degrees
/// How much of the square the model fills.
constexpr float FILL = 0.86f;
/// Into the idle clip, past its first frame.
constexpr float POSE_SECONDS = 0.4f;

std::shared_ptr<RenderTexture>& target() {
    static std::shared_ptr<RenderTexture> kept;
    return kept;
}

/// The box about everything that the model draws, or none when it draws nothing.
std::optional<Bounds> BoundsOf(const SceneObject& model) {
    std::optional<Bounds> bounds;
    for (const Renderer* renderer : model.GetComponentsInChildren<Renderer>()) {
        if (!renderer->enabled()) continue;
        const Bounds part = renderer->bounds();
        if (!bounds) {
            bounds = part;
        } else {
            bounds->Encapsulate(part);
        }
    }
    return bounds;
}

/// The pixels that the model covers, as a rectangle, or none when it covers none.
std::optional<Rect> CoveredPixels(const Texture& picture) {
    const std::vector<Color32> pixels = picture.GetPixels();
    int left = picture.width(), right = -1, bottom = picture.height(), top = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (pixels[static_cast<size_t>(y * picture.width() + x)].a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    if (right < 0) return std::nullopt;
    return Rect(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left + 1),
                static_cast<float>(top - bottom + 1));
}

/// Looks along +z at `centre`, seeing `half` world units either side of it.
std::shared_ptr<Texture> Shoot(Camera& camera, Vec3 centre, float half, float depth) {
    const float distance = half / std::tan(FIELD_OF_VIEW * 0.5f * Math::DegToRad);
    camera.transform().setPosition(centre - Vec3::forward * distance);
    camera.setNearClip(std::max(0.01f, distance - depth * 2.f));
    camera.setFarClip(distance + depth * 2.f);
    camera.Render();
    return Graphics::ReadPixels(camera.targetTexture().get());
}

}  // namespace

std::shared_ptr<Sprite> Draw(SceneObject& model) {
    if (!Graphics::Available()) return nullptr;
    for (Animator* animator : model.GetComponentsInChildren<Animator>()) animator->Advance(POSE_SECONDS);
    const std::optional<Bounds> bounds = BoundsOf(model);
    if (!bounds || bounds->extents.length() <= 0.f) return nullptr;
    if (!target()) target() = std::make_shared<RenderTexture>(SIZE, SIZE);
    const Ptr<SceneObject> eye = SceneObject::Create("PortraitCamera");
    const Ptr<Camera> camera = eye->AddComponent<Camera>();
    camera->setEnabled(false);
    camera->setFieldOfView(FIELD_OF_VIEW);
    camera->setClearMode(ClearMode::Color);
    camera->setBackgroundColor({0.f, 0.f, 0.f, 0.f});
    camera->setTargetTexture(target());
    // The box about a turned, posed model is roomy: a first picture from well back finds what it covers, and the
    // second is framed on that.
    const Vec3 extents = bounds->extents;
    const float depth = std::max({extents.x, extents.y, extents.z});
    const float wide = depth * 1.2f;
    std::shared_ptr<Texture> picture = Shoot(*camera, bounds->center, wide, depth);
    if (const std::optional<Rect> covered = picture ? CoveredPixels(*picture) : std::nullopt) {
        const float perPixel = 2.f * wide / static_cast<float>(SIZE);
        const Vec2 offset = (covered->center() - Vec2(SIZE, SIZE) * 0.5f) * perPixel;
        const float half = std::max(covered->width, covered->height) * 0.5f * perPixel / FILL;
        picture = Shoot(*camera, bounds->center + Vec3(offset.x, offset.y, 0.f), half, depth);
    }
    eye->DestroyNow();
    return picture ? std::make_shared<Sprite>(picture) : nullptr;
}

void Clear() {
    target().reset();
}

std::shared_ptr<Sprite> Gallery::Of(const std::string& key, bool patient, const Source& source,
                                    const OnDevice& onDevice, const Dress& dress) {
    if (!Graphics::Available()) return nullptr;
    if (const auto found = m_portraits.find(key); found != m_portraits.end()) return found->second;
    if (patient) {
        if (m_patientFrame == Time::FrameCount()) return nullptr;
        m_patientFrame = Time::FrameCount();
    }
    // A model still to be downloaded is drawn once it is here; until then the caller's icon stands in. One that is
    // here and yet does not load is not awaited again.
    const Ptr<SceneObject> model = source ? source() : nullptr;
    if (!model) {
        if (onDevice && onDevice()) m_portraits[key] = nullptr;
        return nullptr;
    }
    const Ptr<SceneObject> copy = model->Instantiate(STUDIO, Quat::identity);
    if (dress) dress(*copy);
    std::shared_ptr<Sprite> portrait = Draw(*copy);
    copy->DestroyNow();
    if (portrait) ++m_drawn;
    m_portraits[key] = portrait;
    return portrait;
}

void Gallery::Clear() {
    *this = {};
}

}  // namespace ModelPortrait
}  // namespace game
