/*
 * Builds a tween from the fields set in a template and plays it as its object is enabled and
 * disabled. `tween()` builds on first use, `MakeTween` picks the motion for the kind and target,
 * and `Rebuild` adds the settings and leaves the result paused. The optional `m_tween` tells two
 * cases apart: empty means never built, while a stale handle inside means killed or failed to
 * build.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {
namespace {

/// Gives `make` whichever of the object's graphic and material there is.
Tween OfColored(const SceneObject& object, const auto& make) {
    // The graphic wins if the object has both. `make` has to be generic, as it receives either a
    // graphic or a material.
    if (const auto graphic = object.GetComponent<Graphic>()) return make(graphic);
    if (const auto renderer = object.GetComponent<Renderer>()) return make(renderer->material());
    return {};
}

}  // namespace

DESCRIBE(TweenPlayer, m_id, m_kind, m_target, m_value, m_goal, m_alpha, m_color, m_from, m_relative, m_seconds, m_delay,
         m_ease, m_curve, m_loops, m_loopKind, m_unscaled, m_autoPlay, m_keepAlive, m_onStart, m_onComplete, m_onRewind,
         PlayForwards, PlayBackwards, Pause, Rewind, Complete, Restart)

std::vector<TweenPlayer*> TweenPlayer::On(const SceneObject& object, std::string_view id) {
    std::vector<TweenPlayer*> players = object.GetComponents<TweenPlayer>();
    std::erase_if(players, [id](const TweenPlayer* player) { return !id.empty() && player->m_id != id; });
    return players;
}

void TweenPlayer::OnCreate() {
    // Builds right away, so that a `from` tween puts its target at the start value before it first
    // plays.
    tween();
}

void TweenPlayer::OnEnable() {
    if (m_autoPlay) tween().Restart();
}

void TweenPlayer::OnDisable() {
    // A tween that was started by hand is left running when the player is disabled.
    if (m_autoPlay) Pause();
}

Tween TweenPlayer::tween() {
    // Tests whether there is a handle, not whether it lives. A killed tween is therefore returned
    // stale, and a failed build is not tried and logged again on each call.
    if (!m_tween) Rebuild();
    return *m_tween;
}

void TweenPlayer::Restart() {
    // Here the handle itself is tested, so a killed tween is built anew.
    if (!tween()) Rebuild();
    m_tween->Restart();
}

void TweenPlayer::Rebuild() {
    // The old tween goes first, or both would write to the same value.
    if (m_tween) m_tween->Kill();
    const Tween motion = MakeTween();
    if (!motion) Log::Error("{}: the target has nothing for a {} tween to change", DebugName(), EnumName(m_kind));

    // A shake runs over its own progress from 0 to 1. An ease, an offset or a reversed run would
    // bend that progress, not the place of the target.
    if (m_kind != TweenKind::Shake) {
        m_curve.keys.empty() ? motion.Ease(m_ease) : motion.Ease(m_curve);
        // A goal is already a full place or rotation. Added as an offset, a goal at 5 would take a
        // target at 2 to 7.
        if (m_relative && !m_goal) motion.Relative();
        if (m_from) motion.From();
    }
    // The target owns the tween already, so the player becomes the second owner and the tween dies
    // with either. The callbacks look up the events when they fire, so listeners added after the
    // build are heard. `Pause` is needed because a tween plays from the moment it is made.
    m_tween = motion.OwnedBy(this)
                  .Id(m_id)
                  .Delay(m_delay)
                  .Loops(m_loops, m_loopKind)
                  .Unscaled(m_unscaled)
                  .KeepAlive(m_keepAlive)
                  .OnStart({this, [this] { m_onStart.Invoke(); }})
                  .OnComplete({this, [this] { m_onComplete.Invoke(); }})
                  .OnRewind({this, [this] { m_onRewind.Invoke(); }})
                  .Pause();
}

Tween TweenPlayer::MakeTween() const {
    const SceneObject& target = m_target ? *m_target : object();
    Transform* placed = &target.transform();
    switch (m_kind) {
        case TweenKind::Move: return Tweens::Move(placed, m_goal ? m_goal->position() : m_value, m_seconds);
        case TweenKind::MoveLocal: return Tweens::MoveLocal(placed, m_value, m_seconds);
        case TweenKind::MoveAnchored: return Tweens::MoveAnchored(RectTransform::Of(placed), m_value.xy(), m_seconds);
        case TweenKind::Rotate: return Tweens::Rotate(placed, m_goal ? m_goal->euler() : m_value, m_seconds);
        case TweenKind::RotateLocal: return Tweens::RotateLocal(placed, m_value, m_seconds);
        case TweenKind::Scale: return Tweens::Scale(placed, m_value, m_seconds);
        case TweenKind::Resize: return Tweens::Resize(RectTransform::Of(placed), m_value.xy(), m_seconds);
        case TweenKind::Shake: return Tweens::Shake(placed, m_seconds, {.strength = m_value});
        case TweenKind::Tint:
            return OfColored(target, [this](const auto& colored) { return Tweens::Tint(colored, m_color, m_seconds); });
        case TweenKind::Fade:
            // A canvas group comes before the object's own graphic or material.
            if (const auto group = target.GetComponent<CanvasGroup>()) return Tweens::Fade(group, m_alpha, m_seconds);
            return OfColored(target, [this](const auto& colored) { return Tweens::Fade(colored, m_alpha, m_seconds); });
    }
    return {};
}

}  // namespace engine
