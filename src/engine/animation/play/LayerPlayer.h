#pragma once

#include <memory_resource>

#include "engine/animation/play/Playback.h"

namespace engine {

class Performance;

/// Takes one layer of one animator from state to state.
///
/// A blend can be interrupted: transitions are those of the state that is being blended in, and what was showing
/// fades out as it stood.
class alignas(64) LayerPlayer {
public:
    /// Its list of visits comes from `memory`, which must outlive it.
    LayerPlayer(Performance& performance, int layer, std::pmr::memory_resource* memory);
    /// A copy would share the visits.
    LayerPlayer(const LayerPlayer&) = delete;
    /// What that list takes of the memory.
    static size_t MemoryFor();

    float weight() const { return m_weight; }
    void setWeight(float weight) { m_weight = Math::Clamp01(weight); }
    /// During a blend, the state that is left.
    StateInfo CurrentState() const;
    StateInfo NextState() const;
    bool inTransition() const;

    /// Asks for a node at the next `Steer`. Without a time, a state that is playing goes on.
    void Request(int node, std::optional<float> time, float blend) { m_request = {node, time, blend}; }
    void CancelRequest() { m_request.reset(); }
    /// Forgets all states, with no hooks.
    void Clear() { m_visits.clear(); }

    /// Enters the first state if there is none, then follows a request or at most one transition.
    void Steer();
    void Advance(float seconds, std::pmr::vector<const ClipEvent*>& events);
    void AddTo(Pose& pose) const;

private:
    /// Each on lines of memory of its own, what the layer reads of it first.
    struct alignas(64) Visit {
        explicit Visit(const Playback& playback) : playback(playback) {}

        float share = 0.f;    // of all the visits before the last, when the blend began
        bool exited = false;  // it only lends its pose
        Playback playback;
    };

    static constexpr size_t MAX_VISITS = 4;

    /// At most `MAX_VISITS`, in memory that lasts as long as the layer, with what the layer reads of them on its own
    /// line. Visits hold no resources: they are copied about, and dropped, as they stand.
    class Visits {
    public:
        explicit Visits(std::pmr::memory_resource& memory)
            : m_first(static_cast<Visit*>(memory.allocate(MAX_VISITS * sizeof(Visit), alignof(Visit)))) {}

        size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        Visit* begin() { return m_first; }
        Visit* end() { return m_first + m_count; }
        const Visit* begin() const { return m_first; }
        const Visit* end() const { return m_first + m_count; }
        Visit& operator[](size_t index) { return m_first[index]; }
        const Visit& operator[](size_t index) const { return m_first[index]; }
        Visit& back() { return m_first[m_count - 1]; }
        const Visit& back() const { return m_first[m_count - 1]; }

        void clear() { m_count = 0; }
        /// There must be room.
        void push_back(const Visit& visit) { std::construct_at(m_first + m_count++, visit); }
        void erase(Visit* first, Visit* last) {
            std::move(last, end(), first);
            m_count -= static_cast<uint32_t>(last - first);
        }
        void erase(Visit* at) { erase(at, at + 1); }

    private:
        Visit* m_first;
        uint32_t m_count = 0;
    };
    static_assert(std::is_trivially_destructible_v<Visit> && std::is_trivially_copyable_v<Visit>);

    struct PlayRequest {
        int node;
        std::optional<float> time;
        float blend;
    };

    const StateGraph& graph() const;
    float blended() const { return m_blendLength > 0.f ? std::min(m_blendTime / m_blendLength, 1.f) : 1.f; }
    int StateWithin(int node);
    void FollowRequest();
    bool FollowTransitionsOf(int node);
    bool IsDue(const StateGraph::Transition& transition) const;
    void GoTo(int state, float start, float blend);
    void Push(int state, float start, float blend);
    void Exit(Visit& visit);
    void EndBlend();
    void EnterMachines(int machine, int from);
    void CallStateHook(void (StateBehaviour::*hook)(Animator&, const StateInfo&, int), const Playback& playback);

    Performance& m_performance;
    Visits m_visits;  // the last is the newest
    float m_blendTime = 0.f;
    float m_blendLength = 0.f;
    float m_weight;
    int m_layer;
    std::optional<PlayRequest> m_request;
};

}  // namespace engine
