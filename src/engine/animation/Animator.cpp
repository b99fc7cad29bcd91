/*
 * Advances the enabled animators each frame and passes an animator's calls on to its performance,
 * which holds the layers and parameters being played. The performance is made by the first call
 * that needs it and dropped by Rebind, so a new controller or model takes effect at the next use.
 * A static list drives the frame: the animation phase advances its members, and the particle phase
 * poses those added since. Without a controller, calls that play or set something do nothing, and
 * queries give empty values.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/play/Performance.h"
#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/model/Model.h"
#include "engine/render/model/ModelInstance.h"

namespace engine {

DESCRIBE(Animator, m_controller, m_model, m_clips, m_speed, m_unscaledTime, m_sendsEvents, Trigger, PlayState)

/// The enabled animators. One that leaves leaves a gap until the next frame, so any may come or go during a pass.
class AnimatorList {
public:
    // Appending puts an animator that is enabled during a pass ahead of the cursor, so the same
    // pass still reaches it.
    static void Add(Animator& animator) {
        animator.m_listIndex = s_animators.size();
        s_animators.push_back(&animator);
    }

    // Erasing here would shift the indices that the others hold and the cursor of a running pass,
    // so the slot is only emptied.
    static void Remove(Animator& animator) { s_animators[animator.m_listIndex] = nullptr; }

    static void AdvanceAll() {
        // Gaps are closed before the pass starts, and the indices renewed at once, because Remove
        // relies on them.
        std::erase(s_animators, nullptr);
        for (size_t i = 0; i < s_animators.size(); ++i) s_animators[i]->m_listIndex = i;
        s_advanced = 0;
        AdvanceRest(Time::Delta(), Time::UnscaledDelta());
    }

    /// Those that were enabled too late for this frame's pass would otherwise be drawn once in their rest pose.
    static void PoseLatecomers() { AdvanceRest(0.f, 0.f); }

private:
    static void AdvanceRest(float seconds, float unscaledSeconds) {
        // Animators that keep re-enabling each other must not hold the frame up for ever.
        constexpr size_t MAX_NEWCOMERS = 1000;
        // The size is read anew each round to take in newcomers: with 20 listed at the start, the
        // loop ends at 1020 at the latest. The cursor is shared, so the second pass goes on where
        // the first one stopped.
        for (const size_t limit = s_animators.size() + MAX_NEWCOMERS;
             s_advanced < std::min(limit, s_animators.size());) {
            Animator* animator = s_animators[s_advanced++];
            if (!animator) continue;
            Guard(animator, [&] { animator->AdvanceListed(animator->m_unscaledTime ? unscaledSeconds : seconds); });
        }
    }

    static inline std::vector<Animator*> s_animators;
    static inline size_t s_advanced = 0;
};

FRAME_STEP(Phase::Animation, AnimatorList::AdvanceAll)
FRAME_STEP(Phase::Particles, AnimatorList::PoseLatecomers)

void Animator::OnEnable() {
    AnimatorList::Add(*this);
}

void Animator::OnDisable() {
    AnimatorList::Remove(*this);
}

void Animator::OnDestroy() {
    OnObjectDeactivated();
}

void Animator::OnObjectDeactivated() {
    if (m_performance) m_performance->Stop();
}

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    Rebind();
}

void Animator::setModel(std::shared_ptr<Model> model) {
    m_model = std::move(model);
    Rebind();
}

void Animator::Rebind() {
    // Emptied before Stop, so that whatever Stop sets off no longer meets the old performance
    // here.
    const std::shared_ptr<Performance> old = std::move(m_performance);
    if (!old) return;
    old->Stop();
    old->LetGo();
    // Rebind may be called while the old performance is still advancing, so it has to outlive this
    // call.
    ReleaseAtEndOfFrame(old);
}

std::shared_ptr<const ClipSet> Animator::FindClips() const {
    if (!m_controller) return nullptr;
    const Ptr<ModelInstance> instance = m_model ? nullptr : GetComponentInChildren<ModelInstance>(true);
    return ClipSet::For(m_controller, instance ? instance->model() : m_model, m_clips);
}

Performance* Animator::performance() {
    // The result is null only without a controller. Callers check for one first and then use the
    // result unchecked.
    if (!m_performance && m_controller) m_performance = std::make_shared<Performance>(*this, FindClips());
    return m_performance.get();
}

LayerPlayer* Animator::FindPlayer(int layer) {
    // Without a controller layerCount is 0, so the range check also keeps a null performance from
    // being used.
    return layer >= 0 && layer < layerCount() ? &performance()->layers()[layer] : nullptr;
}

void Animator::Advance(float seconds) {
    if (ready()) performance()->Advance(seconds * m_speed);
}

void Animator::AdvanceListed(float seconds) {
    if (activeAndEnabled() && m_controller) performance()->Advance(seconds * m_speed);
}

void Animator::SetFloat(AnimatorName name, float value) {
    if (m_controller) performance()->parameters().Set(name, value);
}

float Animator::GetFloat(AnimatorName name) {
    return m_controller ? performance()->parameters().Get(name) : 0.f;
}

std::span<const AnimatorParameter> Animator::parameters() const {
    if (!m_controller) return {};
    return m_controller->graph().parameters;
}

bool Animator::HasParameter(AnimatorName name) const {
    return m_controller && m_controller->graph().FindParameter(name) != StateGraph::NONE;
}

void Animator::Play(AnimatorName state, int layer, std::optional<float> normalizedTime) {
    BlendTo(state, 0.f, layer, normalizedTime);
}

void Animator::BlendTo(AnimatorName state, float seconds, int layer, std::optional<float> normalizedTime) {
    // This also rules out a missing controller and an unknown node, which the lines below rely on.
    if (!HasState(state, layer)) return;
    // A time that is not finite counts as none given.
    if (normalizedTime && !std::isfinite(*normalizedTime)) normalizedTime.reset();
    const StateGraph& graph = m_controller->graph();
    const int node = graph.FindNode(state, layer);
    // `layer` may be ANY_LAYER, which is no index, so the layer is taken from the node that was
    // found.
    FindPlayer(graph.nodes[node].layer)->Request(node, normalizedTime, seconds);
}

bool Animator::HasState(AnimatorName state, int layer) const {
    // ANY_LAYER is handed to the graph unchanged, so the two constants have to stay equal.
    static_assert(ANY_LAYER == StateGraph::NONE);
    return m_controller && m_controller->graph().FindNode(state, layer) != StateGraph::NONE;
}

StateInfo Animator::CurrentState(int layer) {
    const LayerPlayer* player = FindPlayer(layer);
    return player ? player->CurrentState() : StateInfo{};
}

StateInfo Animator::NextState(int layer) {
    const LayerPlayer* player = FindPlayer(layer);
    return player ? player->NextState() : StateInfo{};
}

bool Animator::InTransition(int layer) {
    const LayerPlayer* player = FindPlayer(layer);
    return player && player->inTransition();
}

int Animator::layerCount() const {
    return m_controller ? static_cast<int>(m_controller->graph().layers.size()) : 0;
}

int Animator::FindLayer(AnimatorName name) const {
    for (int layer = 0; layer < layerCount(); ++layer) {
        const StateGraph& graph = m_controller->graph();
        // A layer goes by the name of its root node.
        if (graph.nodes[graph.layers[layer].root].shortHash == name.hash) return layer;
    }
    return -1;
}

float Animator::LayerWeight(int layer) {
    const LayerPlayer* player = FindPlayer(layer);
    return player ? player->weight() : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerPlayer* player = FindPlayer(layer)) player->setWeight(weight);
}

std::span<const std::unique_ptr<StateBehaviour>> Animator::behaviours() {
    if (!m_controller) return {};
    return performance()->behaviours();
}

std::vector<std::shared_ptr<AnimationClip>> Animator::Clips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    const std::shared_ptr<const ClipSet> set = FindClips();
    if (!set) return clips;
    for (const ClipSet::Motion& motion : set->motions()) {
        // Motions may share a clip or have none; the order of first use is kept.
        if (motion.clip && std::ranges::count(clips, motion.clip) == 0) clips.push_back(motion.clip);
    }
    return clips;
}

std::vector<std::string> Animator::FindProblems() const {
    // Works from the clip set alone, so a check does not create a performance.
    return m_controller ? FindClips()->FindProblems(object(), m_sendsEvents) : std::vector<std::string>();
}

}  // namespace engine
