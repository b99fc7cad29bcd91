#pragma once

#include "engine/animation/AnimatorName.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationClip;
class AnimatorController;
class ClipSet;
class LayerPlayer;
class Model;
class Performance;
struct AnimatorParameter;

/// Plays a controller on its object and those below it, after the frame hooks and before the after-frame hooks, drawn
/// or not. Disabled, it holds its pose and its states. Deactivating the object resets the states and the parameters.
///
/// Names of parameters and states that the controller does not have are ignored, and so is everything while there is
/// no controller.
class alignas(64) Animator : public Component {
    CLASS(Animator, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;
    static constexpr int ANY_LAYER = -1;

    static constexpr int Hash(std::string_view name) { return AnimatorName::Hash(name); }

    const std::shared_ptr<AnimatorController>& controller() const { return m_controller; }
    /// Gives what the old one drove its rest values, and starts the new one afresh.
    void setController(std::shared_ptr<AnimatorController> controller);
    /// Where clips are looked for first. Unless set, the model that was built on this object or the first below it.
    void setModel(std::shared_ptr<Model> model);
    /// Starts afresh and looks for the animated objects again, after they have been replaced.
    void Rebind();
    /// Whether it has a controller and its object is active.
    bool ready() const { return m_controller && object().activeInHierarchy(); }

    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    bool unscaledTime() const { return m_unscaledTime; }
    void setUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }
    /// False for a model that is only on show.
    bool sendsEvents() const { return m_sendsEvents; }

    void SetBool(AnimatorName name, bool value) { SetFloat(name, value ? 1.f : 0.f); }
    void SetInt(AnimatorName name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(AnimatorName name, float value);
    /// It stays set until a transition uses it or it is reset.
    void SetTrigger(AnimatorName name) { SetBool(name, true); }
    void ResetTrigger(AnimatorName name) { SetBool(name, false); }
    bool GetBool(AnimatorName name) { return GetFloat(name) != 0.f; }
    int GetInt(AnimatorName name) { return Math::RoundToInt(GetFloat(name)); }
    float GetFloat(AnimatorName name);
    std::span<const AnimatorParameter> parameters() const;
    bool HasParameter(AnimatorName name) const;

    /// Goes to a state, by its short or full name, when the animator is next advanced. With no time given it starts
    /// from 0, unless that state is playing already.
    void Play(AnimatorName state, int layer = ANY_LAYER, std::optional<float> normalizedTime = {});
    /// The same with a blend of so many seconds.
    void BlendTo(AnimatorName state, float seconds, int layer = ANY_LAYER, std::optional<float> normalizedTime = {});
    bool HasState(AnimatorName state, int layer = ANY_LAYER) const;
    /// During a blend, the state that is being left.
    StateInfo CurrentState(int layer = 0);
    /// The state that is being blended in.
    StateInfo NextState(int layer = 0);
    bool InTransition(int layer = 0);

    int layerCount() const;
    /// -1 for an unknown name.
    int FindLayer(AnimatorName name) const;
    float LayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    /// This animator's own copies, in the order of the controller.
    template <class T>
    std::vector<T*> FindBehaviours();
    template <class T>
    Ptr<T> FindBehaviour();
    /// Each clip that the controller plays here, once.
    std::vector<std::shared_ptr<AnimationClip>> Clips() const;

    /// Plays on for so many seconds at once, even when disabled. 0 shows the effect of `Play` or of a trigger.
    void Advance(float seconds);

    /// For the content check: the clips, animated objects and receivers of events that are missing.
    std::vector<std::string> FindProblems() const;

private:
    friend class AnimatorList;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnObjectDeactivated() override;

    // What data can call.
    void Trigger(const std::string& name) { SetTrigger(name); }
    void PlayState(const std::string& name) { Play(name); }

    /// `Advance`, for one on the list of the enabled: being live it is active, which its object need not be asked.
    void AdvanceListed(float seconds);
    /// None without a controller.
    Performance* performance();
    LayerPlayer* FindPlayer(int layer);
    std::shared_ptr<const ClipSet> FindClips() const;
    std::span<const std::unique_ptr<StateBehaviour>> behaviours();

    // What each frame reads lies on the first two lines of memory: these on the one with the component's own.
    float m_speed = 1.f;
    bool m_unscaledTime = false;
    bool m_sendsEvents = true;
    std::shared_ptr<Performance> m_performance;
    std::shared_ptr<AnimatorController> m_controller;
    size_t m_listIndex = 0;
    std::shared_ptr<Model> m_model;
    std::map<std::string, std::string> m_clips;  // clips to play in place of those that the controller names
};

template <class T>
std::vector<T*> Animator::FindBehaviours() {
    std::vector<T*> found;
    for (const std::unique_ptr<StateBehaviour>& behaviour : behaviours()) {
        if (T* match = dynamic_cast<T*>(behaviour.get())) found.push_back(match);
    }
    return found;
}

template <class T>
Ptr<T> Animator::FindBehaviour() {
    for (const std::unique_ptr<StateBehaviour>& behaviour : behaviours()) {
        if (T* match = dynamic_cast<T*>(behaviour.get())) return match;
    }
    return nullptr;
}

}  // namespace engine
