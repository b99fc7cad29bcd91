/*
 * Turns a controller's document into a `StateGraph` in two passes. The first adds the parameters,
 * then the base layer from the document itself and then the other layers, writing nodes depth
 * first so that a machine is directly followed by what is inside it. Each node's data is kept in
 * `m_sources` under the node's own index. The second pass goes through that list to read the
 * transitions, whose targets and parameters are found by name. Errors go to the `LoadContext` and
 * reading carries on, with the faulty part left out or at its default.
 */
#include "engine/animation/StateGraphReader.h"

#include "engine/reflect/DataForm.h"

namespace engine {
namespace {

using Node = StateGraph::Node;
using Test = StateGraph::Test;
using Transition = StateGraph::Transition;

constexpr int NONE = StateGraph::NONE;
// Begins the full name of every node in this layer, as in "BaseLayer.Idle", so it is part of what
// `FindNode` can match.
constexpr std::string_view BASE_LAYER = "BaseLayer";

constexpr std::string_view MACHINE_KEYS[] = {"states", "any", "entry", "blend", "behaviours"};
constexpr std::string_view LAYER_KEYS[] = {"states",     "any",    "entry",    "blend",
                                           "behaviours", "weight", "additive", "mask"};
constexpr std::string_view STATE_KEYS[] = {"clip",   "mix",       "by",     "speed", "speedBy", "length",     "loop",
                                           "locked", "backwards", "events", "to",    "then",    "behaviours", "blend"};
constexpr std::string_view TRANSITION_KEYS[] = {"when", "after", "blend", "start"};

constexpr std::pair<std::string_view, ParameterKind> PARAMETER_KINDS[] = {{"bool", ParameterKind::Bool},
                                                                          {"int", ParameterKind::Int},
                                                                          {"float", ParameterKind::Float},
                                                                          {"trigger", ParameterKind::Trigger}};
// The spaces belong to the signs: in "speed >= 2.5" neither " > " nor " = " occurs, so only " >= "
// splits it and the order of the entries does not matter.
constexpr std::pair<std::string_view, Test::Is> COMPARISONS[] = {
    {" == ", Test::Is::Equal},  {" != ", Test::Is::Unequal}, {" < ", Test::Is::Less},
    {" <= ", Test::Is::AtMost}, {" > ", Test::Is::Greater},  {" >= ", Test::Is::AtLeast}};

// Gives one piece more than there are matches: "Run or Walk" at " or " becomes "Run" and "Walk".
// Text without the word comes back whole, so the result is never empty and `front` and `back` may
// be called on it.
std::vector<std::string> SplitAt(std::string_view text, std::string_view word) {
    std::vector<std::string> pieces;
    for (size_t found; (found = text.find(word)) != text.npos; text.remove_prefix(found + word.size())) {
        pieces.emplace_back(text.substr(0, found));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::optional<float> ParseValue(std::string_view text) {
    const Json value = Json::Parse(text);
    return value.isNumber() || value.isBool() ? std::optional(value.AsFloat()) : std::nullopt;
}

// Good for one document, since `Read` moves the graph out at the end.
class Reader {
public:
    explicit Reader(LoadContext& context) : m_context(context) {}

    StateGraph Read(const Json& controller) {
        for (const auto& [name, declaration] : Members(controller["parameters"])) ReadParameter(name, declaration);
        // The document is itself the first layer. Its keys are not checked, as it also holds
        // `parameters` and `layers`, which `LAYER_KEYS` lacks.
        ReadLayer(BASE_LAYER, controller, 0.f);
        for (const auto& [name, layer] : Members(controller["layers"])) {
            AllowKeys(layer, LAYER_KEYS);
            // The first node is the root of the base layer, so its blend is the default for the
            // other layers.
            ReadLayer(name, layer, m_graph.nodes.front().blend);
        }
        // Transitions come last, since they may name any state.
        for (size_t node = 0; node < m_sources.size(); ++node) ReadTransitionsOf(static_cast<int>(node));
        // The graph owns its behaviours through unique pointers and cannot be copied, so the
        // member has to be moved explicitly.
        return std::move(m_graph);
    }

private:
    std::span<const Json::Member> Members(const Json& map) {
        // Missing and null data pass as an empty map, which lets callers ask for optional keys
        // without testing first.
        if (!map.isNone() && !map.isNull()) detail::ExpectMap(map, m_context);
        return map.members();
    }

    void AllowKeys(const Json& map, std::span<const std::string_view> keys) {
        for (const auto& [key, value] : Members(map)) {
            if (std::ranges::count(keys, key) == 0)
                m_context.Error(value, fmt::format("'{}' does not belong here", key));
        }
    }

    template <class T>
    void ReadIfGiven(T& value, const Json& data) {
        // Without data the value stays as it was, be it a field's default or a blend handed down
        // from the parent.
        if (!data.isNone()) LoadValue(value, data, m_context);
    }

    void ReadParameter(const std::string& name, const Json& declaration) {
        const std::vector<std::string> parts = SplitAt(declaration.text(), " = ");
        const auto kind =
            std::ranges::find(PARAMETER_KINDS, parts.front(), [](const auto& entry) { return entry.first; });
        // "float = 1.5" splits into "float" and "1.5" and starts at 1.5, while a bare "trigger"
        // starts at 0. Text after the sign that is neither number nor bool gives nothing, and the
        // parameter is refused below.
        const std::optional<float> initial = parts.size() > 1 ? ParseValue(parts.back()) : 0.f;
        if (kind == std::end(PARAMETER_KINDS) || !initial) {
            return m_context.Error(declaration, fmt::format("'{}' must be bool, int, float or trigger, perhaps "
                                                            "followed by '= value'",
                                                            name));
        }
        m_graph.parameters.push_back({name, AnimatorName::Hash(name), kind->second, *initial});
    }

    // The result may be `NONE` after an error. Transitions are then dropped by `ReadTransitions`;
    // `speedBy` and `mixBy` just keep `NONE`.
    int FindParameter(std::string_view name, const Json& at) {
        const int parameter = m_graph.FindParameter(name);
        if (parameter == NONE) m_context.Error(at, fmt::format("there is no parameter '{}'", name));
        return parameter;
    }

    void ReadLayer(std::string_view name, const Json& data, float blend) {
        // The layer must be in the list before its nodes are read, because `ReadNode` takes the
        // layer's index from the size of that list.
        StateGraph::Layer& layer = m_graph.layers.emplace_back();
        layer.root = static_cast<int>(m_graph.nodes.size());
        ReadIfGiven(layer.weight, data["weight"]);
        ReadIfGiven(layer.additive, data["additive"]);
        ReadIfGiven(layer.mask, data["mask"]);
        ReadNode(name, data, NONE, blend);
    }

    // Adds a node and then all that is inside it. A root with the states Idle and Move, where Move
    // holds Walk and Run, gives root 0, Idle 1, Move 2, Walk 3 and Run 4. `end` is then 5 for the
    // root, 2 for Idle and 5 for Move, and `IsInside` needs no more than these ranges.
    void ReadNode(std::string_view name, const Json& data, int parent, float blend) {
        Node node;
        node.name = name;
        node.fullName = parent == NONE ? node.name : fmt::format("{}.{}", m_graph.nodes[parent].fullName, name);
        node.shortHash = AnimatorName::Hash(node.name);
        node.fullHash = AnimatorName::Hash(node.fullName);
        node.layer = static_cast<int>(m_graph.layers.size()) - 1;
        node.parent = parent;
        node.isMachine = parent == NONE || data.Has("states");
        // `blend` is this call's own copy, so a value given here reaches this node and those
        // inside it, but not its siblings.
        ReadIfGiven(blend, data["blend"]);
        node.blend = blend;
        ReadBehaviours(node, data["behaviours"]);
        if (!node.isMachine) ReadState(node, data);

        const int index = static_cast<int>(m_graph.nodes.size());
        m_graph.nodes.push_back(std::move(node));
        // Pushed together with the node and before any child, so that both lists keep the same
        // indices.
        m_sources.push_back(data);
        // From here on the node is reached by index, since adding children can reallocate `nodes`
        // and leave a reference dangling.
        if (m_graph.nodes[index].isMachine) ReadMachine(index, data);
        m_graph.nodes[index].end = static_cast<int>(m_graph.nodes.size());
    }

    void ReadMachine(int index, const Json& data) {
        const float blend = m_graph.nodes[index].blend;
        // A root has no parent and is skipped: its further keys, such as `weight`, were dealt with
        // in `Read`.
        if (m_graph.nodes[index].parent != NONE) AllowKeys(data, MACHINE_KEYS);
        for (const auto& [name, state] : Members(data["states"])) ReadNode(name, state, index, blend);
        if (data["states"].members().empty()) {
            m_context.Error(data, fmt::format("{} has no states", m_graph.nodes[index].fullName));
            // A machine without a fitting entry starts in the node that follows it, so there must
            // be one inside it.
            ReadNode("Empty", {}, index, blend);
        }
    }

    void ReadBehaviours(Node& node, const Json& behaviours) {
        for (const auto& [name, fields] : Members(behaviours)) {
            // As with components, "Class#2" is a second one.
            const Class* type = Class::Find(name.substr(0, name.find('#')));
            // Checked before anything is created, as the downcast below relies on the class being
            // a `StateBehaviour`.
            if (!type || !type->IsA(StateBehaviour::StaticClass()) || !type->creatable()) {
                m_context.Error(fields, fmt::format("there is no state behaviour '{}'", name));
                continue;
            }
            std::unique_ptr<StateBehaviour> behaviour(static_cast<StateBehaviour*>(type->Create().release()));
            // Null fields are a way to ask for the behaviour with its defaults.
            if (!fields.isNull()) type->Load(behaviour->described().address, fields, m_context);
            node.behaviours.push_back(static_cast<int>(m_graph.behaviours.size()));
            m_graph.behaviours.push_back(std::move(behaviour));
        }
    }

    void ReadState(Node& state, const Json& data) {
        // A state's motions lie side by side from here on. This holds because nothing but
        // `AddMotion` for this state adds any until `ReadState` returns.
        state.firstMotion = static_cast<int>(m_graph.motions.size());
        // A state that is only text is short for one with just a `clip`; everything else keeps its
        // default.
        if (data.isText()) return AddMotion(state, data.text(), {});

        AllowKeys(data, STATE_KEYS);
        if (data.Has("mix")) ReadMix(state, data);
        // The mix has been read by now and is kept; the clip is left out.
        if (data.Has("clip") && data.Has("mix")) m_context.Error(data, "a state has a clip or a mix, not both");
        if (data.Has("clip") && !data.Has("mix")) AddMotion(state, data["clip"].AsString(), {});
        if (data.Has("speedBy")) state.speedBy = FindParameter(data["speedBy"].AsString(), data["speedBy"]);
        ReadIfGiven(state.speed, data["speed"]);
        ReadIfGiven(state.length, data["length"]);
        ReadIfGiven(state.loop, data["loop"]);
        ReadIfGiven(state.locked, data["locked"]);
        ReadIfGiven(state.backwards, data["backwards"]);
        state.events = ClipEvent::LoadAll(data["events"], m_context);
        // Times are capped at 1, so an event at 1.4 is moved to 1.
        for (ClipEvent& event : state.events) event.time = std::min(event.time, 1.f);
    }

    void ReadMix(Node& state, const Json& data) {
        const std::vector<Json> axes = detail::ListItems(data["by"]);
        // Also keeps the loop below within the two slots of `mixBy`. A refused mix leaves the
        // state without motions.
        if (axes.empty() || axes.size() > 2 || data["mix"].size() > StateGraph::MAX_MIXED_CLIPS) {
            return m_context.Error(data, fmt::format("a mix needs `by` with one or two parameters, and has at most "
                                                     "{} clips",
                                                     StateGraph::MAX_MIXED_CLIPS));
        }
        for (size_t i = 0; i < axes.size(); ++i) state.mixBy[i] = FindParameter(axes[i].AsString(), axes[i]);
        for (const auto& [clip, placeData] : Members(data["mix"])) {
            Vec2 place;
            // With one parameter a clip's place is a single number, stored in x; with two it fills
            // both coordinates.
            axes.size() == 1 ? ReadIfGiven(place.x, placeData) : ReadIfGiven(place, placeData);
            AddMotion(state, clip, place);
        }
    }

    void AddMotion(Node& state, std::string_view clips, Vec2 place) {
        // Copies the state's layer, which `ReadNode` therefore has to set before it calls
        // `ReadState`.
        m_graph.motions.push_back({SplitAt(clips, " or "), place, state.layer});
        ++state.motionCount;
    }

    void ReadTransitionsOf(int index) {
        const Json& data = m_sources[index];
        // This reference can be held throughout, because no node is added during the second pass.
        Node& node = m_graph.nodes[index];
        node.transitions = ReadTransitions(data[node.isMachine ? "any" : "to"], index);
        if (data.Has("then")) {
            const int target = FindTarget(data["then"].AsString(), index, data["then"]);
            // `then` is an unconditional way out after one round. It is placed behind the
            // transitions from `to`.
            if (target != NONE) node.transitions.push_back({.target = target, .after = 1.f});
        }
        node.entries = ReadTransitions(data["entry"], index);
        const auto leadsOut = [&](const Transition& way) {
            // `IsInside` counts a machine as inside itself, so that target is tested separately.
            // For a machine at 2 with `end` 5, entries to 3 and 4 stay, while those to 2 or 5 are
            // removed.
            return way.target == index || !m_graph.IsInside(way.target, index);
        };
        if (std::erase_if(node.entries, leadsOut) > 0)
            m_context.Error(data["entry"], "an entry must lead into its machine");
    }

    std::vector<Transition> ReadTransitions(const Json& map, int from) {
        std::vector<Transition> transitions;
        for (const auto& [target, ways] : Members(map)) {
            // An array lists several independent ways to the same target, each becoming a
            // transition of its own.
            for (const Json& way : ways.isArray() ? detail::ListItems(ways) : std::vector{ways}) {
                const int errorsBefore = m_context.errorCount();
                Transition transition = ReadTransition(way);
                transition.target = FindTarget(target, from, ways);
                // Any error in reading the condition or finding the target drops this transition
                // whole, so no test or target in the list is `NONE`. The other ways are
                // unaffected.
                if (m_context.errorCount() == errorsBefore) transitions.push_back(std::move(transition));
            }
        }
        return transitions;
    }

    Transition ReadTransition(const Json& data) {
        Transition transition;
        if (data.isObject()) AllowKeys(data, TRANSITION_KEYS);
        ReadIfGiven(transition.after, data["after"]);
        ReadIfGiven(transition.blend, data["blend"]);
        ReadIfGiven(transition.start, data["start"]);

        // Data that is not an object is the condition itself, so a plain "grounded" equals an
        // object with only `when`.
        const Json condition = data.isObject() ? data["when"] : data;
        if (condition.isNone()) {
            // Without a condition the state is left after one round unless `after` says otherwise.
            // With one, `after` stays empty if it was not given.
            transition.after = transition.after.value_or(1.f);
            return transition;
        }
        // Splitting at "or" first makes "and" bind tighter: "a and b or not c" gives one clause
        // with a and b, and a second with c equal to 0.
        for (const std::string& clause : SplitAt(condition.AsString(), " or ")) {
            StateGraph::Clause& tests = transition.when.emplace_back();
            for (const std::string& test : SplitAt(clause, " and ")) tests.push_back(ReadTest(test, condition));
        }
        return transition;
    }

    Test ReadTest(std::string_view text, const Json& at) {
        for (const auto& [sign, is] : COMPARISONS) {
            const std::vector<std::string> sides = SplitAt(text, sign);
            // One piece means that the sign is absent, so the next is tried.
            if (sides.size() != 2) continue;
            const std::optional<float> value = ParseValue(sides[1]);
            if (!value) m_context.Error(at, fmt::format("'{}' is not a number", sides[1]));
            return {FindParameter(sides[0], at), is, value.value_or(0.f)};
        }
        constexpr std::string_view NOT = "not ";
        if (text.starts_with(NOT)) return {FindParameter(text.substr(NOT.size()), at), Test::Is::Equal, 0.f};
        // A bare name holds for any value but 0, and "not" before it turns that round.
        return {FindParameter(text, at), Test::Is::Unequal, 0.f};
    }

    /// Looks in the machines around `from`, innermost first, and then anywhere in its layer.
    int FindTarget(std::string_view name, int from, const Json& at) {
        const int layer = m_graph.nodes[from].layer;
        // For "Idle" from "BaseLayer.Move.Walk" this tries "BaseLayer.Move.Walk.Idle",
        // "BaseLayer.Move.Idle" and "BaseLayer.Idle". Starting at `from` itself lets a machine's
        // `any` and `entry` find its own states first.
        for (int scope = from; scope != NONE; scope = m_graph.nodes[scope].parent) {
            const int found = m_graph.FindNode(fmt::format("{}.{}", m_graph.nodes[scope].fullName, name), layer);
            if (found != NONE) return found;
        }
        const int found = m_graph.FindNode(name, layer);
        if (found == NONE) m_context.Error(at, fmt::format("there is no state '{}'", name));
        return found;
    }

    LoadContext& m_context;
    StateGraph m_graph;
    std::vector<Json> m_sources;  // of each node
};

}  // namespace

StateGraph ReadStateGraph(const Json& controller, LoadContext& context) {
    return Reader(context).Read(controller);
}

}  // namespace engine
