#pragma once

#include "engine/scene/Component.h"

namespace game {

class AIPilot;

/// What a described class needs of the object it sits on, of its template or of its spawner, so that what it does can
/// happen in play: a weapon to strike with, a vulnerable area to break, a clip that raises the event it waits for.
/// Each class declares its needs with `CONTENT_NEEDS` beside its description, and `gorvland-bake --check` refuses the
/// content that lacks them.
namespace ContentNeeds {

/// Says what is missing, as a sentence that names the class.
using Say = std::function<void(std::string)>;
/// `owner` is the component itself or, for a behaviour of a brain, the pilot that runs it; `type` is the class of the
/// component or behaviour, which may derive from the one that declared the check.
using Check = void (*)(const Component& owner, const Class& type, const Say& say);

void Declare(std::string_view className, Check check);
/// Declares its check when the program starts, as `CONTENT_NEEDS` does.
struct Declaration {
    Declaration(std::string_view className, Check check) { Declare(className, check); }
};
/// Runs the checks declared for the class and for those it derives from.
void Run(const Class& type, const Component& owner, const Say& say);

// What several checks look for.

/// The names of the methods that the clips of the animator beside the creature's event relay call, and those that the
/// states of its controller call as they play, or none without such a relay and animator. The relay is a
/// `PreyAnimationEvents` unless `relay` names another class.
std::optional<std::set<std::string>> RelayedClipEvents(const SceneObject& creature, const Class* relay = nullptr);
/// A behaviour that waits for the creature's clips to call each of `events` through the relay; of "A|B", either will
/// do, and of "A+B", both. Without the relay or its animator it hears none of them.
void NeedsClipEvents(const Component& owner, const Class& behaviour, std::initializer_list<std::string_view> events,
                     const Say& say, const Class* relay = nullptr);
/// The parameters of a behaviour, as the pilot holds them for the creature: its own or their defaults. None for a
/// behaviour that takes none.
const Object* BehaviourData(const AIPilot& pilot, const Class& behaviour);
/// The same, for an `owner` that is a pilot.
const Object* BehaviourData(const Component& owner, const Class& behaviour);

/// A behaviour aims at the part of the dragon that it names, or at the dragon itself when it names none. A creature's
/// enemy is the dragon's mouth, so the part is looked for below the mouth; one that a dragon lacks there leaves the
/// creature aiming at the mouth. Every dragon may be the enemy, whichever one plays.
void NeedsAPartOfTheDragon(const Class& behaviour, std::string_view part, const Say& say);
/// The check of a behaviour whose data (`Data`) names its aim at the dragon in `attackPoint`.
template <class Data>
void NeedsItsAttackPoint(const Component& owner, const Class& behaviour, const Say& say) {
    if (const auto* data = dynamic_cast<const Data*>(BehaviourData(owner, behaviour)))
        NeedsAPartOfTheDragon(behaviour, data->attackPoint, say);
}

/// Finds a template by its id, as a spawner names it; none when there is no such template.
using TemplateFinder = std::function<const SceneObject*(std::string_view id)>;
/// Lets the checks see the templates that the content holds. Until it is set, no template is found.
void SetTemplateFinder(TemplateFinder find);
const SceneObject* FindTemplate(std::string_view id);
/// Lets the checks see the templates of the dragons that may play, as they make them: with their models' bones and the
/// objects beside them.
void SetDragons(std::vector<const SceneObject*> dragons);

}  // namespace ContentNeeds

}  // namespace game

#define CONTENT_NEEDS_JOIN2(a, b) a##b
#define CONTENT_NEEDS_JOIN(a, b) CONTENT_NEEDS_JOIN2(a, b)
/// `CONTENT_NEEDS(MachineArmored, NeedsAVulnerableArea)`, in a .cpp file, with a `ContentNeeds::Check`.
#define CONTENT_NEEDS(Name, ...) \
    static const ::game::ContentNeeds::Declaration CONTENT_NEEDS_JOIN(s_contentNeeds, __COUNTER__){#Name, __VA_ARGS__};
