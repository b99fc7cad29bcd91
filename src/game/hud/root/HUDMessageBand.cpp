#include "game/hud/root/HUDMessageBand.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/root/HUDMessage.h"

namespace game {

DESCRIBE(HUDMessageBand, m_preferredTop, m_reach, m_gap, m_bottom, m_hintBottom, m_glide)

namespace {

/// How much of the span from `top` to `bottom` lies within `from` to `to`.
float Overlap(float top, float bottom, float from, float to) {
    return std::max(0.f, std::min(bottom, to) - std::max(top, from));
}

}  // namespace

float HUDMessageBand::Place(float dragonTop, float dragonBottom, float height, bool hint) const {
    const float bottom = hint ? std::max(m_bottom, m_hintBottom) : m_bottom;
    const float lowest = std::max(m_preferredTop, height - bottom - m_reach);
    // The band with the gap on either side must stay clear of the dragon.
    const auto covered = [&](float top) {
        return Overlap(top - m_gap, top + m_reach + m_gap, dragonTop, dragonBottom);
    };
    if (covered(m_preferredTop) <= 0.f) return m_preferredTop;
    const float below = dragonBottom + m_gap;
    if (below <= lowest) return below;
    // No room: the end of the screen that hides the least of the dragon.
    return covered(lowest) < covered(m_preferredTop) ? lowest : m_preferredTop;
}

void HUDMessageBand::OnStart() {
    m_system = GetComponent<HUDMessageSystem>();
    if (const Ptr<RectTransform> rect = RectTransform::Of(object())) m_homeY = rect->anchoredPosition().y;
}

std::optional<std::pair<float, float>> HUDMessageBand::DragonSpan(float height) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return std::nullopt;
    if (player.get() != m_player.get() || m_renderers.empty()) {
        m_player = player;
        m_renderers.clear();
        for (MeshRenderer* renderer : player->object().GetComponentsInChildren<MeshRenderer>()) {
            m_renderers.emplace_back(renderer);
        }
    }
    const Ptr<Camera> camera = SceneController::GetMainCameraForCurrentScene();
    if (!camera) return std::nullopt;
    float low = 1.f;
    float high = 0.f;
    bool seen = false;
    for (const Ref<MeshRenderer>& renderer : m_renderers) {
        if (!renderer || !renderer->enabled() || !renderer->object().activeInHierarchy()) continue;
        const Bounds bounds = renderer->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point = bounds.center + Vec3((corner & 1) ? bounds.extents.x : -bounds.extents.x,
                                                    (corner & 2) ? bounds.extents.y : -bounds.extents.y,
                                                    (corner & 4) ? bounds.extents.z : -bounds.extents.z);
            const Vec3 viewport = camera->WorldToViewportPoint(point);
            if (viewport.z <= 0.f) continue;
            low = std::min(low, viewport.y);
            high = std::max(high, viewport.y);
            seen = true;
        }
    }
    // A dragon dressed anew has other meshes; they are looked for again once none of the old ones is left.
    if (std::ranges::none_of(m_renderers, [](const Ref<MeshRenderer>& renderer) { return bool(renderer); }))
        m_renderers.clear();
    if (!seen || high <= 0.f || low >= 1.f) return std::nullopt;
    return std::pair((1.f - std::min(high, 1.f)) * height, (1.f - std::max(low, 0.f)) * height);
}

void HUDMessageBand::OnAfterFrame() {
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    const Ptr<RectTransform> parent = rect ? RectTransform::Of(rect->parent().get()) : nullptr;
    if (!rect || !parent) return;
    const float height = parent->rect().height;
    const std::optional<std::pair<float, float>> dragon = DragonSpan(height);
    const Ptr<GameHUD> hud = InstanceManager::gameHUD();
    const bool hint = hud && hud->hintShowing();
    const float target = dragon ? Place(dragon->first, dragon->second, height, hint) : m_preferredTop;
    const bool showing = m_system && m_system->currentMessage();
    if (m_top < 0.f || !showing) {
        m_top = target;
    } else {
        m_top += (target - m_top) * std::min(1.f, m_glide * Time::UnscaledDelta());
    }
    // The band was laid out at its own place; it moves down from there.
    const Vec2 at = rect->anchoredPosition();
    const float y = m_homeY - (m_top - m_preferredTop);
    if (std::abs(at.y - y) > 0.5f) rect->setAnchoredPosition({at.x, y});
}

}  // namespace game
