#include "game/hud/root/UIGameEntitySignaler.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/root/GameHUDBoss.h"

namespace game {

DESCRIBE(UIGameEntitySpawn, m_template, m_startDeactivated, m_follow, m_flipIcon)
DESCRIBE(UIGameEntitySignaler, m_signalPivot, m_steadyPivot, m_addAngleOffScreen, m_hideInsideCamera, m_icon,
         m_edgeMargin, m_topMargin, m_topMarginLeft, m_leftColumnWidth)

// The spawn.

void UIGameEntitySpawn::OnStart() {
    m_started = true;
    const Ptr<SceneObject> source = Resources::LoadTemplate("UI/" + m_template);
    if (!source) return;
    const bool boss = SceneController::mode() == SceneMode::BOSS;
    Ptr<SceneObject> misc;
    if (boss) {
        if (const Ptr<GameHUDBoss> hud = InstanceManager::gameHUDBoss()) misc = hud->miscGroup();
    } else if (const Ptr<GameHUD> hud = InstanceManager::gameHUD()) {
        misc = hud->miscGroup();
    }
    if (!misc) return;
    m_instance = source->Instantiate(misc.get());
    if (m_startDeactivated) m_instance->SetActive(false);
    if (const Ptr<UIGameEntitySignaler> signaler = m_instance->GetComponent<UIGameEntitySignaler>()) {
        signaler->setFollowing(m_follow ? m_follow.get() : &transform());
        if (boss && m_flipIcon) signaler->FlipIcon();
    }
}

void UIGameEntitySpawn::OnEnable() {
    if (m_started && m_instance && !m_startDeactivated) m_instance->SetActive(true);
}

void UIGameEntitySpawn::OnDisable() {
    // A thing back in its pool is out of play, and so is its indicator.
    if (m_instance) m_instance->SetActive(false);
}

// The indicator.

void UIGameEntitySignaler::OnStart() {
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera()) m_gameCamera = camera->GetComponent<Camera>();
}

void UIGameEntitySignaler::FlipIcon() {
    if (!m_icon) return;
    Vec3 scale = m_icon->transform().localScale();
    scale.x = -scale.x;
    m_icon->transform().setLocalScale(scale);
    Vec3 position = m_icon->transform().localPosition();
    position.x = -position.x;
    m_icon->transform().setLocalPosition(position);
}

UIGameEntitySignaler::Placement UIGameEntitySignaler::Place(Vec3 viewport, float addAngleOffScreen) {
    if (viewport.x >= 0.f && viewport.x <= 1.f && viewport.y >= 0.f && viewport.y <= 1.f)
        return {{viewport.x, viewport.y}, 0.f, true};
    const Vec2 p = viewport.z < 0.f ? Vec2(1.f - viewport.x, 1.f - viewport.y) : Vec2(viewport.x, viewport.y);
    const Vec2 point{std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
    const Vec2 d = point - p;
    const float angle = std::atan2(d.y, d.x) * Math::RadToDeg - (addAngleOffScreen + 90.f);
    return {point, angle, false};
}

Vec2 UIGameEntitySignaler::BesideOthers(Vec2 point, const RectTransform& rect, Vec2 room, Vec2 lowest,
                                        Vec2 highest) const {
    // Another indicator already at the same edge this frame keeps its place, and this one stands just beside it along
    // the edge, on the side where it was, or on the other where the edge ends.
    const SceneObject* parent = object().parent();
    if (!parent) return point;
    for (const SceneObject* sibling : parent->children()) {
        if (sibling == &object() || !sibling->activeInHierarchy()) continue;
        const Ptr<UIGameEntitySignaler> other = sibling->GetComponent<UIGameEntitySignaler>();
        const Ptr<RectTransform> otherRect = RectTransform::Of(*sibling);
        if (!other || !otherRect || other->m_placedAtEdge != Time::FrameCount()) continue;
        const Vec2 at = otherRect->anchorMin();
        const Vec2 apart = 0.5f * (rect.size() + otherRect->size()) / room;
        const Vec2 d = point - at;
        if (std::abs(d.x) >= apart.x || std::abs(d.y) >= apart.y) continue;
        const bool side = point.x <= lowest.x || point.x >= highest.x;
        const int axis = side ? 1 : 0;
        const float way = d[axis] < 0.f ? -1.f : 1.f;
        float moved = at[axis] + way * apart[axis];
        if (moved < lowest[axis] || moved > highest[axis]) moved = at[axis] - way * apart[axis];
        point[axis] = std::clamp(moved, lowest[axis], highest[axis]);
    }
    return point;
}

void UIGameEntitySignaler::OnAfterFrame() {
    if (!m_following || !m_gameCamera) return;
    const Vec3 viewport = m_gameCamera->WorldToViewportPoint(m_following->position());
    Placement placement = Place(viewport, m_addAngleOffScreen);
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    const Ptr<RectTransform> parent = object().parent() ? RectTransform::Of(*object().parent()) : nullptr;
    const Vec2 room = parent ? parent->size() : Vec2::zero;
    Vec2 point = placement.point;
    m_placedAtEdge = -1;
    if (rect && room.x > 0.f && room.y > 0.f) {
        // At the edge the whole indicator stays on the screen, its arrow too, rather than half of it beyond, and off
        // the HUD's band along the top and its column on the left, rather than under their buttons and counters. A
        // thing in the picture but under the band along the top is as good as out of view above it.
        const Vec2 low{(0.5f * rect->size().x + m_edgeMargin) / room.x,
                       (0.5f * rect->size().y + m_edgeMargin) / room.y};
        const Vec2 highest{std::max(low.x, 1.f - low.x), std::max(low.y, 1.f - low.y)};
        const bool left = !placement.onScreen && point.x <= low.x;
        const float top = std::max({m_edgeMargin, m_topMargin, left ? m_topMarginLeft : 0.f});
        const float high = std::max(low.y, 1.f - (0.5f * rect->size().y + top) / room.y);
        const bool underBand = placement.onScreen && m_topMargin > m_edgeMargin && point.y > high;
        if (underBand) placement.onScreen = false;
        if (!placement.onScreen) {
            // In front of the column of counters down the left side it stands below them, as at the left edge.
            const bool column = point.x <= std::max(low.x, m_leftColumnWidth / room.x);
            const float below =
                std::max(low.y, 1.f - (0.5f * rect->size().y + std::max(top, m_topMarginLeft)) / room.y);
            const float ceiling = column ? std::min(high, below) : high;
            point = {std::clamp(point.x, low.x, highest.x), std::clamp(point.y, low.y, ceiling)};
            if (underBand) {
                const Vec2 d = point - Vec2(viewport.x, viewport.y);
                placement.angle = std::atan2(d.y, d.x) * Math::RadToDeg - (m_addAngleOffScreen + 90.f);
            }
            point = BesideOthers(point, *rect, room, low, {highest.x, ceiling});
            m_placedAtEdge = Time::FrameCount();
        }
    }
    m_angle = Math::Lerp(m_angle, placement.angle, std::min(2.f * Time::Delta(), 1.f));
    if (m_signalPivot) {
        m_signalPivot->setLocalRotation(Quat::Euler({0.f, 0.f, m_angle}));
        if (m_hideInsideCamera) m_signalPivot->object().SetActive(!placement.onScreen);
    }
    if (rect) rect->SetAnchors(point, point);
    if (m_steadyPivot) m_steadyPivot->setRotation(Quat());
}

}  // namespace game
