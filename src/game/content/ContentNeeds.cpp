/*
 * Collects checks by class name and runs them against content, reporting each lack through the Say
 * callback instead of failing. Declare fills the registry as the program starts, and Run later
 * looks up a class and its bases there. The remaining functions are what the checks are built
 * from. Those about dragons and templates rely on SetDragons and SetTemplateFinder having been
 * called first, and the pointers given there are kept without ownership, so the templates must
 * outlive the checks.
 */
#include "game/content/ContentNeeds.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Strings.h"
#include "game/ai/brains/BrainData.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/world/views/PreyAnimationEvents.h"

namespace game::ContentNeeds {
namespace {

// The map lives inside a function because declarations run from static constructors in many
// sources, whose order is not fixed: the first call creates it, whoever makes it. It is not
// destroyed at exit, so late users still find it.
std::map<std::string, std::vector<Check>, std::less<>>& Declared() {
    [[clang::no_destroy]] static std::map<std::string, std::vector<Check>, std::less<>> checks;
    return checks;
}

std::vector<const SceneObject*>& Dragons() {
    [[clang::no_destroy]] static std::vector<const SceneObject*> dragons;
    return dragons;
}

/// What a creature takes for the dragon, and looks for its parts below: the mouth, as the dragon's eater finds it in
/// the model, or else the dragon itself.
const SceneObject& EnemyPartOf(const SceneObject& dragon) {
    // The order is a preference: "Fire_Dummy" counts only in a model without a "SuctionPoint".
    for (const std::string_view mouth : {"SuctionPoint", "Fire_Dummy"}) {
        if (const Ptr<Transform> found =
                SceneObjectExt::FindTransformRecursive(const_cast<SceneObject*>(&dragon), mouth))
            return found->object();
    }
    return dragon;
}

TemplateFinder& Finder() {
    [[clang::no_destroy]] static TemplateFinder find;
    return find;
}

}  // namespace

void Declare(std::string_view className, Check check) {
    Declared()[std::string(className)].push_back(check);
}

// Climbs from the class to its root, so a derived class must meet the needs of its bases too, its
// own being checked first. Each check is given the class it started from, not the base that
// declared it, so messages name the class really in use.
void Run(const Class& type, const Component& owner, const Say& say) {
    for (const Class* at = &type; at; at = at->base()) {
        const auto found = Declared().find(at->name());
        if (found == Declared().end()) continue;
        for (const Check check : found->second) check(owner, type, say);
    }
}

std::optional<std::set<std::string>> RelayedClipEvents(const SceneObject& creature, const Class* relay) {
    const Class& wanted = relay ? *relay : PreyAnimationEvents::StaticClass();
    for (const Component* component : creature.GetComponentsInChildren<Component>(true)) {
        if (!component->objectClass().IsA(wanted)) continue;
        const Ptr<Animator> animator = component->object().GetComponent<Animator>();
        // A relay without an animator beside it is passed over and the search goes on. The first
        // one that has an animator settles the result, even if that is an empty set, which differs
        // from none.
        if (!animator) continue;
        std::set<std::string> raised;
        for (const std::shared_ptr<AnimationClip>& clip : animator->Clips()) {
            if (!clip) continue;
            for (const ClipEvent& event : clip->events()) raised.insert(event.method);
        }
        // A controller's state may mark moments of whatever clip it plays.
        if (animator->controller())
            for (const StateGraph::Node& node : animator->controller()->graph().nodes)
                for (const ClipEvent& event : node.events) raised.insert(event.method);
        return raised;
    }
    return std::nullopt;
}

void NeedsClipEvents(const Component& owner, const Class& behaviour, std::initializer_list<std::string_view> events,
                     const Say& say, const Class* relay) {
    const std::string_view relayName = relay ? relay->name() : PreyAnimationEvents::StaticClass().name();
    const std::optional<std::set<std::string>> raised = RelayedClipEvents(owner.object(), relay);
    if (!raised)
        return say(
            fmt::format("{} hears the creature's clips through a {} beside their animator, which the "
                        "creature's tree lacks",
                        behaviour.name(), relayName));
    // True when all the names joined by '+' are raised.
    const auto raises = [&](const std::string& all) {
        for (const std::string& event : Strings::Split(all, '+'))
            if (!raised->contains(event)) return false;
        return true;
    };
    for (const std::string_view wanted : events) {
        // '|' is split before '+', so "A+B|C" becomes "A+B" and "C": it is met by A and B together
        // or by C alone. If only A is raised, one message reports "A+B or C".
        const std::vector<std::string> either = Strings::Split(wanted, '|');
        if (std::ranges::none_of(either, raises))
            say(fmt::format("{} waits for {}, which no clip beside the creature's {} raises", behaviour.name(),
                            Strings::Join(either, " or "), relayName));
    }
}

const Object* BehaviourData(const AIPilot& pilot, const Class& behaviour) {
    // The link is by name alone: a behaviour called Charge takes its parameters from a class
    // called ChargeData. A class that has the name but does not derive from StateComponentData is
    // treated as no data.
    const Class* data = Class::Find(fmt::format("{}Data", behaviour.name()));
    if (!data || !data->IsA(StateComponentData::StaticClass())) return nullptr;
    return &const_cast<AIPilot&>(pilot).GetComponentData(*data);
}

const Object* BehaviourData(const Component& owner, const Class& behaviour) {
    const auto* pilot = dynamic_cast<const AIPilot*>(&owner);
    return pilot ? BehaviourData(*pilot, behaviour) : nullptr;
}

void NeedsAPartOfTheDragon(const Class& behaviour, std::string_view part, const Say& say) {
    if (part.empty()) return;
    // Without this case an empty list would pass unnoticed, as the loop below would find no dragon
    // lacking the part.
    if (Dragons().empty())
        return say(fmt::format("{} aims at the dragon's \"{}\", but there is no dragon's template to find it in",
                               behaviour.name(), part));
    std::vector<std::string> lacking;
    for (const SceneObject* dragon : Dragons()) {
        // All dragons are tried before anything is said, so one message names those that lack the
        // part.
        if (!EnemyPartOf(*dragon).FindDescendant(part)) lacking.push_back(dragon->name());
    }
    if (!lacking.empty())
        say(fmt::format("{} aims at the dragon's \"{}\", which is below the mouth of none of {}", behaviour.name(),
                        part, Strings::Join(lacking, ", ")));
}

void SetDragons(std::vector<const SceneObject*> dragons) {
    Dragons() = std::move(dragons);
}

void SetTemplateFinder(TemplateFinder find) {
    Finder() = std::move(find);
}

const SceneObject* FindTemplate(std::string_view id) {
    // Calling an empty std::function throws, hence the test before the call.
    return Finder() ? Finder()(id) : nullptr;
}

}  // namespace game::ContentNeeds
