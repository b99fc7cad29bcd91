#include "game/hud/root/HUDMessageBand.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/bosses/boss/BossController.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/root/HUDMessage.h"
#include "game/hud/root/WorldFeedback.h"

namespace game {

DESCRIBE(HUDMessageBand, m_preferredTop, m_reach, m_gap, m_sideGap, m_swell, m_narrowest, m_edge, m_bottom,
         m_hintBottom, m_underPanel, m_glide, m_keepUnder)

namespace {

/// How much of the span from `top` to `bottom` lies within `from` to `to`.
float Overlap(float top, float bottom, float from, float to) {
    return std::max(0.f, std::min(bottom, to) - std::max(top, from));
}

}  // namespace

HUDMessageBand::Spot HUDMessageBand::Place(const Span& dragon, Vec2 canvas, bool hint, float now,
                                           std::span<const Span> panels, float words,
                                           std::optional<std::pair<float, float>> stretch) const {
    const float width = std::min(m_width, canvas.x - 2.f * m_edge);
    const float bottom = hint ? std::max(m_bottom, m_hintBottom) : m_bottom;
    const float lowest = std::max(m_preferredTop, canvas.y - bottom - m_reach);
    // The band's own height may lie over a panel that hangs lower than the bars in its column, as the goals under them
    // do on a narrow screen: it goes down under it, as far as the bottom's room lets it. In the middle its column is
    // as wide as the message's words, swollen.
    const auto under = [&](float x, float half) {
        float top = m_preferredTop;
        for (const Span& panel : panels)
            if (Overlap(x - half, x + half, panel.left, panel.right) > 0.f && panel.top < m_preferredTop + m_reach)
                top = std::max(top, panel.bottom + m_underPanel);
        return std::min(top, lowest);
    };
    const float middle = canvas.x * 0.5f;
    const Spot home{0.f, under(middle, std::min(width, words) * m_swell * 0.5f), width};
    // The band with the gap on either side must stay clear of the dragon.
    const auto covered = [&](float top) {
        return Overlap(top - m_gap, top + m_reach + m_gap, dragon.top, dragon.bottom);
    };
    const float reach = width * m_swell * 0.5f + m_sideGap;
    const bool beside = Overlap(middle - reach, middle + reach, dragon.left, dragon.right) <= 0.f;
    if (beside || covered(home.top) <= 0.f) return home;
    // Below the dragon is lower than the band's own place, and so under the panels too.
    const float below = dragon.bottom + m_gap;
    if (below <= lowest) return {0.f, below, width};
    // A dragon too big for the room below it: beside it at the band's own height, narrowed to the side's width and as
    // near the middle as the side lets it. The side that the band is on keeps it while it has room, down to a fifth
    // less than the band takes there at first, so that it does not cross the dragon as the dragon sways about the
    // middle or beats its wings; else the roomier side.
    struct Side {
        float from, to;
        bool fits;
    };
    const auto side = [&](float from, float to, bool on) {
        return Side{from, to, (to - from) / m_swell >= (on ? 0.8f : 1.f) * m_narrowest};
    };
    const auto [from, to] = stretch.value_or(std::pair{m_edge, canvas.x - m_edge});
    const Side left = side(from, dragon.left - m_sideGap, now < 0.f);
    const Side right = side(dragon.right + m_sideGap, to, now > 0.f);
    // A message swells around its middle as it comes in: the swollen one keeps to the side.
    const auto at = [&](const Side& on) {
        const float narrowed = std::min(width, (on.to - on.from) / m_swell);
        const float half = narrowed * m_swell * 0.5f;
        // A band as wide as the side fills it, and rounding may leave its two bounds crossed by a hair, which a
        // clamp may not be given: the side's far end then holds.
        const float x = std::min(std::max(middle, on.from + half), on.to - half);
        return Spot{x - middle, under(x, half), narrowed};
    };
    if (now < 0.f && left.fits) return at(left);
    if (now > 0.f && right.fits) return at(right);
    if (left.fits || right.fits)
        return at(!right.fits || (left.fits && left.to - left.from > right.to - right.from) ? left : right);
    // No room: of its own place, the bottom of the screen and the narrowest band at either edge, the one that hides
    // the least of the dragon.
    const float narrowest = std::min(m_narrowest, width);
    const float edge = middle - m_edge - narrowest * m_swell * 0.5f;
    const float halfNarrowest = narrowest * m_swell * 0.5f;
    Spot best = home;
    float least = std::numeric_limits<float>::max();
    for (const Spot& spot : {home, Spot{-edge, under(middle - edge, halfNarrowest), narrowest},
                             Spot{edge, under(middle + edge, halfNarrowest), narrowest}, Spot{0.f, lowest, width}}) {
        const float half = spot.width * m_swell * 0.5f;
        const float hidden = Overlap(middle + spot.x - half, middle + spot.x + half, dragon.left, dragon.right) *
                             Overlap(spot.top, spot.top + m_reach, dragon.top, dragon.bottom);
        if (hidden < least) {
            best = spot;
            least = hidden;
        }
    }
    return best;
}

bool HUDMessageBand::Crosses(const Spot& spot, const Span& dragon, Vec2 canvas, bool room) const {
    const float middle = canvas.x * 0.5f + spot.x;
    const float half = spot.width * m_swell * 0.5f + (room ? m_sideGap : 0.f);
    const float gap = room ? m_gap : 0.f;
    // Less than a unit is a touch, as where the place was found beside it.
    return Overlap(middle - half, middle + half, dragon.left, dragon.right) > 1.f &&
           Overlap(spot.top - gap, spot.top + m_reach + gap, dragon.top, dragon.bottom) > 1.f;
}

bool HUDMessageBand::OverPanels(const Spot& spot, Vec2 canvas, std::span<const Span> panels, float words) const {
    const float middle = canvas.x * 0.5f + spot.x;
    const float half = std::min(spot.width, words) * m_swell * 0.5f;
    return std::ranges::any_of(panels, [&](const Span& panel) {
        return Overlap(middle - half, middle + half, panel.left, panel.right) > 1.f && panel.top < spot.top + m_reach &&
               spot.top < panel.bottom + m_underPanel - 1.f;
    });
}

void HUDMessageBand::OnCreate() {
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &HUDMessageBand::OnBossPhaseEnter});
}

void HUDMessageBand::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &HUDMessageBand::OnBossPhaseEnter});
}

void HUDMessageBand::OnStart() {
    // An arena's boss comes with its level, and says so as it enters its first phase; one already there is found now.
    LookForBoss();
    m_system = GetComponent<HUDMessageSystem>();
    if (const Ptr<RectTransform> rect = RectTransform::Of(object())) {
        m_home = rect->anchoredPosition();
        m_width = rect->sizeDelta().x;
    }
}

std::optional<HUDMessageBand::Span> HUDMessageBand::DragonSpan(Vec2 canvas) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return std::nullopt;
    if (player.get() != m_player.get() || m_renderers.empty()) {
        m_player = player;
        m_renderers.clear();
        for (MeshRenderer* renderer : player->object().GetComponentsInChildren<MeshRenderer>()) {
            m_renderers.emplace_back(renderer);
        }
    }
    const std::optional<Span> span = SpanOf(m_renderers, canvas);
    // A dragon dressed anew has other meshes; they are looked for again once none of the old ones is left.
    if (std::ranges::none_of(m_renderers, [](const Ref<MeshRenderer>& renderer) { return bool(renderer); }))
        m_renderers.clear();
    return span;
}

void HUDMessageBand::LookForBoss() {
    if (m_boss) return;
    m_boss = Scenes::FindComponent<BossController>();
    m_bossRenderers.clear();
    // Its body, which moves and bends; what hangs about it, as its ring of laser balls, moves on its own.
    if (m_boss)
        for (SkinnedMeshRenderer* renderer : m_boss->object().GetComponentsInChildren<SkinnedMeshRenderer>())
            m_bossRenderers.emplace_back(renderer);
}

void HUDMessageBand::OnBossPhaseEnter(BossPhaseId) {
    LookForBoss();
}

std::optional<HUDMessageBand::Span> HUDMessageBand::BossSpan(Vec2 canvas) {
    if (!m_boss || !m_boss->object().activeInHierarchy()) return std::nullopt;
    return SpanOf(m_bossRenderers, canvas);
}

std::optional<HUDMessageBand::Span> HUDMessageBand::SpanOf(std::span<const Ref<MeshRenderer>> renderers, Vec2 canvas) {
    const Ptr<Camera> camera = SceneController::GetMainCameraForCurrentScene();
    if (!camera) return std::nullopt;
    Vec2 low(1.f, 1.f);
    Vec2 high(0.f, 0.f);
    bool seen = false;
    const auto add = [&](Vec3 point) {
        const Vec3 viewport = camera->WorldToViewportPoint(point);
        if (viewport.z <= 0.f) return;
        low = {std::min(low.x, viewport.x), std::min(low.y, viewport.y)};
        high = {std::max(high.x, viewport.x), std::max(high.y, viewport.y)};
        seen = true;
    };
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (!renderer || !renderer->enabled() || !renderer->object().activeInHierarchy()) continue;
        const Bounds bounds = renderer->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            add(bounds.center + Vec3((corner & 1) ? bounds.extents.x : -bounds.extents.x,
                                     (corner & 2) ? bounds.extents.y : -bounds.extents.y,
                                     (corner & 4) ? bounds.extents.z : -bounds.extents.z));
        }
        // A bent mesh's bounds are those at rest; its bones say where its head and tail have gone since.
        if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer.get()))
            for (const Ref<Transform>& bone : skinned->bones())
                if (bone) add(bone->position());
    }
    if (!seen || high.x <= 0.f || low.x >= 1.f || high.y <= 0.f || low.y >= 1.f) return std::nullopt;
    return Span{std::max(low.x, 0.f) * canvas.x, std::min(high.x, 1.f) * canvas.x,
                (1.f - std::min(high.y, 1.f)) * canvas.y, (1.f - std::max(low.y, 0.f)) * canvas.y};
}

std::vector<HUDMessageBand::Span> HUDMessageBand::Panels(const RectTransform& parent) const {
    std::vector<Span> panels;
    const Rect whole = parent.rect();
    for (const Rect& drawn : DrawnPanelParts(m_keepUnder, parent))
        panels.push_back(
            {drawn.x - whole.x, drawn.xMax() - whole.x, whole.yMax() - drawn.yMax(), whole.yMax() - drawn.y});
    return panels;
}

void HUDMessageBand::OnAfterFrame() {
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    const Ptr<RectTransform> parent = rect ? RectTransform::Of(rect->parent().get()) : nullptr;
    if (!rect || !parent) return;
    const Vec2 canvas = parent->rect().size();
    const std::optional<Span> dragon = DragonSpan(canvas);
    const Ptr<GameHUD> hud = InstanceManager::gameHUD();
    // The first run's reminder of the controls lies where a hint's guide does, and the band keeps above it the same.
    const bool hint = hud && (hud->hintShowing() || hud->controlsShowing());
    // With no dragon in view, the band's own place, as it would stand for a dragon far below it.
    const std::vector<Span> panels = Panels(*parent);
    const Ptr<HUDMessage> message = m_system ? m_system->currentMessage() : nullptr;
    // The words of the message on show, or of the last one, which may still be on its way out.
    if (message) {
        m_words = 0.f;
        for (const Text* text : message->object().GetComponentsInChildren<Text>())
            if (text->enabled()) m_words = std::max(m_words, text->preferredWidth());
    }
    Spot target =
        Place(dragon.value_or(Span{0.f, canvas.x, canvas.y, canvas.y}), canvas, hint, m_spot.x, panels, m_words);
    // Over the boss, where it would hide its face, the band goes beside it as it would beside a dragon too big for the
    // room below, and there under the dragon, with the gap kept, where the dragon is in its column. Where that place
    // crosses either of them, it keeps off the dragon.
    const std::optional<Span> boss = BossSpan(canvas);
    if (boss && Crosses(target, *boss, canvas, false)) {
        std::vector<Span> above = panels;
        if (dragon)
            above.push_back({dragon->left - m_sideGap, dragon->right + m_sideGap, dragon->top,
                             dragon->bottom + m_gap - m_underPanel});
        const auto fits = [&](const Spot& spot) {
            return !Crosses(spot, *boss, canvas, false) && !(dragon && Crosses(spot, *dragon, canvas, true));
        };
        Spot clear = Place(*boss, canvas, hint, m_spot.x, above, m_words);
        // A dragon on the boss's side of the screen at the band's height leaves it the stretch between the two.
        if (!fits(clear) && dragon) {
            const bool west = dragon->right <= boss->left;
            const std::pair stretch = west ? std::pair{dragon->right + m_sideGap, canvas.x - m_edge}
                                           : std::pair{m_edge, dragon->left - m_sideGap};
            clear = Place(*boss, canvas, hint, m_spot.x, panels, m_words, stretch);
        }
        if (fits(clear)) target = clear;
    }
    const bool showing = message != nullptr;
    // A screen of another size is another place altogether: the band stands there at once, rather than gliding from
    // where it stood on the old one, which may lie beyond the new one's edge.
    const bool resized = canvas != std::exchange(m_canvas, canvas);
    if (!m_placed || !showing || resized) {
        m_spot = target;
        m_placed = true;
    } else {
        const float share = std::min(1.f, m_glide * Time::UnscaledDelta());
        m_spot = {m_spot.x + (target.x - m_spot.x) * share, m_spot.top + (target.top - m_spot.top) * share,
                  m_spot.width + (target.width - m_spot.width) * share};
        // A dragon that grows or turns into the room kept around the band faster than the band glides away does not
        // have it over itself, and a band that goes to the dragon's other side does not glide across it. Nor does it
        // glide over a panel on its way to a place under it, or out from under one that has come down over it.
        if (dragon && ((Crosses(m_spot, *dragon, canvas, true) && !Crosses(target, *dragon, canvas, true)) ||
                       (Crosses(m_spot, *dragon, canvas, false) && !Crosses(target, *dragon, canvas, false))))
            m_spot = target;
        else if (OverPanels(m_spot, canvas, panels, m_words) && !OverPanels(target, canvas, panels, m_words))
            m_spot = target;
        else if (boss && Crosses(m_spot, *boss, canvas, false) && !Crosses(target, *boss, canvas, false))
            m_spot = target;
    }
    // The band was laid out at its own place; it moves down and aside from there.
    const Vec2 at = rect->anchoredPosition();
    const Vec2 to(m_home.x + m_spot.x, m_home.y - (m_spot.top - m_preferredTop));
    if (std::abs(at.x - to.x) > 0.5f || std::abs(at.y - to.y) > 0.5f) rect->setAnchoredPosition(to);
    const Vec2 size = rect->sizeDelta();
    if (std::abs(size.x - m_spot.width) > 0.5f) rect->setSizeDelta({m_spot.width, size.y});
}

}  // namespace game
