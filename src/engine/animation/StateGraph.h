// A controller with all its names resolved to indices, as the animators play it.
#pragma once

#include "engine/animation/ClipEvent.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/base/Vector.h"

namespace engine {

enum class ParameterKind { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    ParameterKind kind = ParameterKind::Bool;
    float initial = 0.f;
};

struct StateGraph {
    static constexpr int NONE = -1;
    static constexpr size_t MAX_MIXED_CLIPS = 12;

    struct Test {
        enum class Is { Equal, Unequal, Less, AtMost, Greater, AtLeast };

        int parameter;
        Is is;
        float value;
    };

    /// Holds when all the tests of any one clause do. Without clauses it always holds.
    using Clause = std::vector<Test>;

    struct Transition {
        int target = NONE;
        std::vector<Clause> when;
        std::optional<float> after;  // rounds of the state that is left
        std::optional<float> blend;  // seconds; otherwise the target's
        float start = 0.f;           // rounds of the target
    };

    /// One clip of a state.
    struct Motion {
        std::vector<std::string> clipNames;  // the first that exists is played
        Vec2 place;                          // in a mix
        int layer = 0;
    };

    /// A state, or a machine of nodes. A layer is a machine without a parent.
    struct Node {
        std::string name;
        std::string fullName;
        int shortHash = 0;
        int fullHash = 0;
        int layer = 0;
        int parent = NONE;
        int end = 0;  // the nodes from this one up to that are this and what is inside it
        /// Those of a machine leave from every state in it.
        std::vector<Transition> transitions;
        std::vector<int> behaviours;
        float blend = 0.f;

        /// A machine starts in the first of these that holds, and otherwise in the node that follows it.
        std::vector<Transition> entries;
        bool isMachine = false;

        int firstMotion = 0;
        int motionCount = 0;
        std::array<int, 2> mixBy{NONE, NONE};
        float speed = 1.f;
        int speedBy = NONE;
        bool backwards = false;
        bool locked = false;
        std::optional<bool> loop;
        std::optional<float> length;
        std::vector<ClipEvent> events;
    };

    struct Layer {
        int root = 0;
        float weight = 1.f;
        bool additive = false;
        std::vector<std::string> mask;  // the objects that it may move, with all below them; empty for all
    };

    /// `NONE` when there is no such thing.
    int FindParameter(AnimatorName name) const;
    /// By its full name or else its short one, in `layer` or, for `NONE`, in any.
    int FindNode(AnimatorName name, int layer) const;
    bool IsInside(int node, int outer) const { return node >= outer && node < nodes[outer].end; }

    std::vector<AnimatorParameter> parameters;
    std::vector<Layer> layers;
    std::vector<Node> nodes;
    std::vector<Motion> motions;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;  // each animator copies them
};

}  // namespace engine
