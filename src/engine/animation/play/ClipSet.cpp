/*
 * Binds the motions of a controller's graph to real clips, for one combination of controller,
 * model and renames. `For` hands out a living set for that combination or builds one, and the
 * constructor finds each motion's clip and passes its tracks to `AddTrack`. That gives every
 * admitted track an index into one list of properties, so that motions driving the same property
 * meet there. `ShareRests` lets equal lists of values share memory, and `FindProblems` compares
 * the finished set with an object and describes what does not fit.
 */
#include "engine/animation/play/ClipSet.h"

#include "engine/render/model/Model.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

/// As the last of a state's alternatives, says that it may do without a clip.
constexpr std::string_view NO_CLIP = "none";

bool MaskAdmits(const std::vector<std::string>& mask, const std::string& path) {
    const auto isOnPath = [&](const std::string& name) {
        // The added slashes make only whole names match: "Arm" admits "Body/Arm/Hand" but not
        // "Body/Armor".
        return ("/" + path + "/").find("/" + name + "/") != path.npos;
    };
    return mask.empty() || std::ranges::any_of(mask, isOnPath);
}

/// Without a `receiver` any class will do.
void CheckEvents(const std::vector<ClipEvent>& events, const SceneObject* receiver,
                 std::vector<std::string>& problems) {
    for (const ClipEvent& event : events) {
        const auto hasMethod = [&](const Class* type) { return type->FindMethod(event.method) != nullptr; };
        const auto classOf = [](const Component* component) { return &component->objectClass(); };
        if (receiver ? std::ranges::any_of(receiver->components(), hasMethod, classOf)
                     : std::ranges::any_of(Class::All(), hasMethod)) {
            continue;
        }
        problems.push_back(
            fmt::format("calls {}, which no {} has", event.method, receiver ? "component here" : "class"));
    }
}

}  // namespace

std::shared_ptr<const ClipSet> ClipSet::For(const std::shared_ptr<AnimatorController>& controller,
                                            const std::shared_ptr<Model>& model, const Renames& renames) {
    // A set keeps its controller and model alive, so a live entry cannot speak of others at the same addresses.
    static std::map<std::tuple<const void*, const void*, Renames>, std::weak_ptr<const ClipSet>> sets;
    const std::tuple<const void*, const void*, Renames> key(controller.get(), model.get(), renames);
    if (std::shared_ptr<const ClipSet> known = sets[key].lock()) return known;

    // Also removes the empty entry that the lookup above has just added; the assignment below puts
    // the key back.
    std::erase_if(sets, [](const auto& entry) { return entry.second.expired(); });
    const auto made = std::make_shared<const ClipSet>(controller, model, renames);
    sets[key] = made;
    return made;
}

ClipSet::ClipSet(std::shared_ptr<AnimatorController> controller, std::shared_ptr<Model> model, Renames renames)
    : m_controller(std::move(controller)), m_model(std::move(model)), m_renames(std::move(renames)) {
    for (const StateGraph::Motion& wanted : graph().motions) {
        // Added even if no clip is found, because motions here and in the graph share their
        // indices, on which `CheckMotion` relies.
        Motion& motion = m_motions.emplace_back();
        for (const std::string& name : wanted.clipNames) {
            const auto renamed = m_renames.find(name);
            // Each alternative is renamed at most once, and the search stops at the first that
            // yields a clip.
            if (!motion.clip) motion.clip = FindClip(renamed == m_renames.end() ? name : renamed->second);
        }
        if (!motion.clip) continue;
        for (const ClipTrack& track : motion.clip->tracks()) AddTrack(motion, track, graph().layers[wanted.layer]);
    }
}

std::shared_ptr<AnimationClip> ClipSet::FindClip(const std::string& name) {
    // An empty clip still counts as found, so `CheckMotion` does not report the motion.
    if (name == NO_CLIP) return std::make_shared<AnimationClip>();
    if (const ModelAnimation* animation = m_model ? m_model->FindAnimation(name) : nullptr) {
        // Motions that play the same animation share one clip. `CheckMotion` also uses this map to
        // tell whether a clip came from the model.
        std::shared_ptr<AnimationClip>& clip = m_modelClips[name];
        if (!clip) clip = std::make_shared<AnimationClip>(*animation);
        return clip;
    }
    if (std::shared_ptr<AnimationClip> clip = m_controller->FindClip(name)) return clip;
    return Resources::Load<AnimationClip>(name);
}

/// A hand-written track may name a bone without the bones above it, and must still blend with the model's tracks.
std::string ClipSet::FullPath(const std::string& path) const {
    if (!m_model) return path;
    const std::vector<ModelNode>& nodes = m_model->nodes();
    const auto first = std::ranges::find(nodes, path.substr(0, path.find('/')), &ModelNode::name);
    std::string full = path;
    // With the nodes Hips, Spine and Arm below one another, "Arm/Hand" grows to "Spine/Arm/Hand"
    // and then "Hips/Spine/Arm/Hand". A path that starts at a root or at an unknown name stays as
    // it is.
    for (int node = first == nodes.end() ? -1 : first->parent; node >= 0; node = nodes[node].parent) {
        full = fmt::format("{}/{}", nodes[node].name, full);
    }
    return full;
}

void ClipSet::AddTrack(Motion& motion, const ClipTrack& track, const StateGraph::Layer& layer) {
    AnimatedProperty property = track.property();
    // Completed before the mask is tested, so that a mask naming a bone higher up also admits a
    // track that leaves it out.
    property.path = FullPath(property.path);
    if (!MaskAdmits(layer.mask, property.path)) return;

    // When nothing is found this equals the size, which is just the index that the new property
    // gets.
    const size_t index = std::ranges::find(m_properties, property) - m_properties.begin();
    if (index == m_properties.size()) m_properties.push_back(property);
    // The track's values are appended to a list for the whole set. If that holds 5 already, the
    // track's value 2 ends up at 7.
    const int firstOtherValue = track.otherValues().empty() ? -1 : static_cast<int>(m_otherValues.size());
    m_otherValues.insert(m_otherValues.end(), track.otherValues().begin(), track.otherValues().end());
    // Points into the clip, which `motion.clip` keeps alive.
    motion.tracks.push_back({&track, static_cast<int>(index), property.isRotation(), firstOtherValue});
}

std::shared_ptr<const std::vector<Vec4>> ClipSet::ShareRests(std::vector<Vec4> rests) const {
    // Alike to the bit, so that sharing changes no value.
    const auto same = [&](const std::vector<Vec4>& known) {
        return known.size() == rests.size() &&
               (rests.empty() || std::memcmp(known.data(), rests.data(), rests.size() * sizeof(Vec4)) == 0);
    };
    // Held from the search to the insertion, so that two threads with equal values cannot both add
    // them.
    const std::lock_guard lock(m_restsMutex);
    for (const std::weak_ptr<const std::vector<Vec4>>& entry : m_rests) {
        if (std::shared_ptr<const std::vector<Vec4>> known = entry.lock(); known && same(*known)) return known;
    }
    // A set whose objects rest in many ways keeps only the latest few.
    constexpr size_t KEPT = 8;
    std::erase_if(m_rests, [](const auto& entry) { return entry.expired(); });
    // Expired entries go first, and only if eight live ones remain is the oldest, at the front,
    // forgotten. Its holders keep their values, but later equal ones get a new copy.
    if (m_rests.size() == KEPT) m_rests.erase(m_rests.begin());
    auto shared = std::make_shared<const std::vector<Vec4>>(std::move(rests));
    m_rests.push_back(shared);
    return shared;
}

std::vector<std::string> ClipSet::FindProblems(SceneObject& object, bool sendsEvents) const {
    std::vector<std::string> problems;
    for (const StateGraph::Node& state : graph().nodes) {
        const size_t first = problems.size();
        if (sendsEvents) CheckEvents(state.events, &object, problems);
        for (int index = state.firstMotion; index < state.firstMotion + state.motionCount; ++index) {
            // A backwards state has its own events checked, but not those of its clips.
            CheckMotion(index, sendsEvents && !state.backwards, object, problems);
        }
        // Only the problems added for this node get its name in front, which completes sentences
        // such as "BaseLayer.Idle animates ...".
        for (std::string& problem : std::span(problems).subspan(first)) problem = state.fullName + " " + problem;
    }
    return problems;
}

void ClipSet::CheckMotion(int index, bool sendsEvents, SceneObject& object, std::vector<std::string>& problems) const {
    const Motion& motion = m_motions[index];
    if (!motion.clip) {
        return problems.push_back(
            fmt::format("plays '{}', which is no clip of the model, of the controller or of its own",
                        graph().motions[index].clipNames.front()));
    }
    for (const Track& track : motion.tracks) {
        const AnimatedProperty& property = m_properties[track.property];
        // A missing owner is no problem for a track that is marked optional.
        if (track.keys->optional() || property.FindOwner(object)) continue;
        problems.push_back(fmt::format("animates {}, which is not there", property.ToString()));
    }
    // A model is also shown where nothing listens to it, in a menu say.
    const bool ofModel = std::ranges::count(m_modelClips, motion.clip, [](const auto& entry) { return entry.second; });
    // For a clip of the model it is enough that some class has the method; for others a component
    // of this object must have it.
    if (sendsEvents) CheckEvents(motion.clip->events(), ofModel ? nullptr : &object, problems);
}

}  // namespace engine
