#pragma once

#include "engine/base/Curve.h"
#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind { Move, MoveLocal, MoveAnchored, Rotate, RotateLocal, Scale, Resize, Fade, Tint, Shake };

/// One tween, authored in a template. An object may have several, told apart by `id`.
///
///     TweenPlayer: {id: open, kind: Scale, value: [0, 0, 0], from: true, seconds: 0.3, ease: OutBack}
class TweenPlayer : public Component {
    CLASS(TweenPlayer, Component)

public:
    /// Those on `object` with that id; with an empty one, all.
    static std::vector<TweenPlayer*> On(const SceneObject& object, std::string_view id = {});

    const std::string& id() const { return m_id; }
    TweenKind kind() const { return m_kind; }
    /// Built now if it has not been yet, as on an object that was never active. Stale once killed.
    Tween tween();
    /// Kills the tween and builds it anew, paused, from the values that its target has now.
    void Rebuild();

    // These take effect when it is next built.
    void setAutoPlay(bool play) { m_autoPlay = play; }
    void setKeepAlive(bool keep) { m_keepAlive = keep; }
    /// Moves or turns to where `goal` is, instead of to `value`.
    void setGoal(Transform* goal) { m_goal = goal; }

    void PlayForwards() { tween().PlayForwards(); }
    void PlayBackwards() { tween().PlayBackwards(); }
    void Pause() { tween().Pause(); }
    void Rewind() { tween().Rewind(); }
    void Complete() { tween().Complete(); }
    /// From the start, with the delay; built anew if it has been killed.
    void Restart();

    BoundEvent<>& onStart() { return m_onStart; }
    BoundEvent<>& onComplete() { return m_onComplete; }
    BoundEvent<>& onRewind() { return m_onRewind; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Tween MakeTween() const;

    std::string m_id;
    TweenKind m_kind = TweenKind::MoveLocal;
    Ref<SceneObject> m_target;  // none for this object
    Vec3 m_value;               // a place, angles, a scale, a size or the strength of a shake
    Ref<Transform> m_goal;
    float m_alpha = 0.f;
    Color m_color = Color::white;
    bool m_from = false;
    bool m_relative = false;
    float m_seconds = 1.f;
    float m_delay = 0.f;
    Ease m_ease = Ease::OutQuad;
    Curve m_curve;  // with keys, used instead of the ease
    int m_loops = 1;
    TweenLoop m_loopKind = TweenLoop::Restart;
    bool m_unscaled = false;
    /// Restarts whenever it is enabled, and pauses while it is not.
    bool m_autoPlay = true;
    bool m_keepAlive = true;
    BoundEvent<> m_onStart;
    BoundEvent<> m_onComplete;
    BoundEvent<> m_onRewind;

    std::optional<Tween> m_tween;
};

}  // namespace engine
