#include "game/menus/pets/PetPortraits.h"

#include <unordered_map>

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/assets/GVAddressablesManager.h"

namespace game {
namespace PetPortraits {
namespace {

/// Far below any level and any menu, where no other camera reaches.
constexpr Vec3 STUDIO{0.f, -20000.f, 0.f};
constexpr float FIELD_OF_VIEW = 30.f;  // degrees
/// How much of the square the model fills.
constexpr float FILL = 0.86f;
/// Into the idle clip, past its first frame.
constexpr float POSE_SECONDS = 0.4f;

struct Studio {
    std::unordered_map<std::string, std::shared_ptr<Sprite>> portraits;
    std::shared_ptr<RenderTexture> target;
    int drawn = 0;
    /// The last frame in which a patient caller was given a new portrait.
    int64_t patientFrame = -1;
};

Studio& studio() {
    static Studio kept;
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

std::shared_ptr<Sprite> Draw(const SceneObject& source) {
    Studio& kept = studio();
    const Ptr<SceneObject> model = source.Instantiate(STUDIO, Quat::identity);
    for (Animator* animator : model->GetComponentsInChildren<Animator>()) animator->Advance(POSE_SECONDS);
    const std::optional<Bounds> bounds = BoundsOf(*model);
    std::shared_ptr<Sprite> portrait;
    if (bounds && bounds->extents.length() > 0.f) {
        if (!kept.target) kept.target = std::make_shared<RenderTexture>(SIZE, SIZE);
        const Ptr<SceneObject> eye = SceneObject::Create("PetPortraitCamera");
        const Ptr<Camera> camera = eye->AddComponent<Camera>();
        camera->setEnabled(false);
        camera->setFieldOfView(FIELD_OF_VIEW);
        camera->setClearMode(ClearMode::Color);
        camera->setBackgroundColor({0.f, 0.f, 0.f, 0.f});
        camera->setTargetTexture(kept.target);
        // The box about a turned, posed model is roomy: a first picture from well back finds what it covers, and
        // the second is framed on that.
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
        if (picture) {
            portrait = std::make_shared<Sprite>(picture);
            ++kept.drawn;
        }
        eye->DestroyNow();
    }
    model->DestroyNow();
    return portrait;
}

}  // namespace

std::shared_ptr<Sprite> Of(const Definition& pet, bool patient) {
    if (!pet || !Graphics::Available()) return nullptr;
    Studio& kept = studio();
    if (const auto found = kept.portraits.find(pet->sku()); found != kept.portraits.end()) return found->second;
    if (patient) {
        if (kept.patientFrame == Time::FrameCount()) return nullptr;
        kept.patientFrame = Time::FrameCount();
    }
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    const std::string model = pet->GetAsString("menuPrefab", "");
    const Ptr<SceneObject> source = assets.LoadTemplate(model);
    if (!source) {
        // A model still to be downloaded is drawn once it is here; until then the icon stands in. One that is here
        // and yet does not load is not awaited again.
        if (assets.IsResourceAvailable(model)) kept.portraits[pet->sku()] = nullptr;
        return nullptr;
    }
    std::shared_ptr<Sprite> portrait = Draw(*source);
    kept.portraits[pet->sku()] = portrait;
    return portrait;
}

std::shared_ptr<Sprite> OrIcon(const Definition& pet) {
    if (!pet) return nullptr;
    if (std::shared_ptr<Sprite> portrait = Of(pet)) return portrait;
    return GVAddressablesManager::Instance()->LoadAsset<Sprite>(pet->Get("icon"));
}

bool Awaited(const Definition& pet) {
    if (!pet || !Graphics::Available() || studio().portraits.contains(pet->sku())) return false;
    // Whether the model is on the device, not whether it loads: loading it here would decode the model of every pill
    // in sight within one frame, where the portraits themselves come one a frame.
    return GVAddressablesManager::Instance()->IsResourceAvailable(pet->GetAsString("menuPrefab", ""));
}

int drawn() {
    return studio().drawn;
}

void Clear() {
    studio() = {};
}

}  // namespace PetPortraits
}  // namespace game
