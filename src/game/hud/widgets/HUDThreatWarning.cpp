/*
 * Works out, once a frame, which threats to the dragon lie behind HUD panels and hangs a marker
 * under the panels for the nearest of them. Active panels become screen rectangles, threats are
 * gathered in world space and sorted, and each is projected by the game camera and given to Place,
 * which decides both whether it is hidden and where its marker goes. The result returns through
 * the UI camera to the world, where the marker is set.
 */
#include "game/hud/widgets/HUDThreatWarning.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/body/IMachine.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/pets/PetProjectiles.h"
#include "game/world/weapons/Projectile.h"

namespace game {

DESCRIBE(HUDThreatWarning, m_covers, m_markers, m_gap)

namespace {

/// The upright rectangle that a panel covers on the screen, in pixels.
Rect ScreenRect(const RectTransform& panel, const Camera* camera) {
    // The bounds start inside out, so the first corner sets both. Taking the least and greatest of
    // the corners keeps the rectangle upright even for a turned panel.
    Vec2 low{Math::MaxFloat, Math::MaxFloat};
    Vec2 high{-Math::MaxFloat, -Math::MaxFloat};
    for (const Vec3& corner : panel.WorldCorners()) {
        const Vec2 point = RectTransform::WorldToScreen(corner, camera);
        low = Vec2::Min(low, point);
        high = Vec2::Max(high, point);
    }
    return Rect::FromMinMax(low, high);
}

/// What may hurt the dragon now: the shots in flight that are not a pet's, and the creatures that are attacking.
std::vector<Vec3> Threats() {
    std::vector<Vec3> threats;
    for (const Projectile* shot : Projectile::Launched()) {
        if (shot->hasBeenShot() && !dynamic_cast<const PetProjectile*>(shot))
            threats.push_back(shot->transform().position());
    }
    if (EntityManager::isInstanceCreated()) {
        for (const Ref<Entity>& entity : EntityManager::instance()->entities()) {
            if (!entity || !entity->object().activeInHierarchy()) continue;
            const Ptr<IMachine> machine = entity->machine();
            if (machine && (machine->GetSignal(SignalType::Melee) || machine->GetSignal(SignalType::Ranged)))
                threats.push_back(entity->transform().position());
        }
    }
    return threats;
}

}  // namespace

// Hiding needs a panel that contains the point, but the height comes from any panel that spans its
// x. With a gap of 12, a threat at (100, 950) behind a panel from y 900 to 1000, with another from
// 820 to 880 below it, gets (100, 808), clear of both.
std::optional<Vec2> HUDThreatWarning::Place(Vec2 threat, std::span<const Rect> covers, float gap) {
    bool hidden = false;
    float lowest = Math::MaxFloat;
    for (const Rect& cover : covers) {
        hidden |= cover.Contains(threat);
        if (threat.x >= cover.xMin() && threat.x <= cover.xMax()) lowest = std::min(lowest, cover.yMin());
    }
    if (!hidden) return std::nullopt;
    return Vec2{threat.x, lowest - gap};
}

void HUDThreatWarning::OnStart() {
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera()) m_gameCamera = camera->GetComponent<Camera>();
    for (const Ref<RectTransform>& marker : m_markers)
        if (marker) marker->object().SetActive(false);
}

void HUDThreatWarning::OnAfterFrame() {
    const Ptr<Canvas> canvas = Canvas::Of(object());
    const Camera* uiCamera = canvas ? canvas->eventCamera().get() : nullptr;
    std::vector<Rect> covers;
    for (const Ref<RectTransform>& cover : m_covers)
        if (cover && cover->object().activeInHierarchy()) covers.push_back(ScreenRect(*cover, uiCamera));

    // Without a game camera the list stays empty, which keeps the loop below from using the
    // missing camera.
    std::vector<Vec3> threats = m_gameCamera ? Threats() : std::vector<Vec3>();
    if (const Ptr<DragonPlayer> dragon = InstanceManager::player()) {
        const Vec3 from = dragon->transform().position();
        // Squared distances sort the same as distances. Without a dragon the order stays as
        // gathered, shots before creatures.
        std::ranges::sort(threats, {}, [&](const Vec3& threat) { return (threat - from).lengthSquared(); });
    }
    size_t shown = 0;
    for (const Vec3& threat : threats) {
        if (shown == m_markers.size()) break;
        const Vec3 screen = m_gameCamera->WorldToScreenPoint(threat);
        if (screen.z <= 0.f) continue;
        const std::optional<Vec2> point = Place(screen.xy(), covers, m_gap);
        if (!point) continue;
        const Ref<RectTransform>& marker = m_markers[shown++];
        if (!marker) continue;
        marker->object().SetActive(true);
        const Ptr<RectTransform> parent = RectTransform::Of(marker->transform().parent().get());
        if (const std::optional<Vec3> world = parent ? parent->ScreenToWorld(*point, uiCamera) : std::nullopt)
            marker->setPosition(*world);
    }
    // Goes on from the first slot not taken this frame, so a marker left from an earlier frame
    // goes dark once its threat is gone.
    for (; shown < m_markers.size(); ++shown)
        if (m_markers[shown]) m_markers[shown]->object().SetActive(false);
}

}  // namespace game
