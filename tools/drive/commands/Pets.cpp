// Gives the player pets and equips them on the dragon they play, sets what a pet may find before it, and counts what
// pets do in a run.

#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "game/ai/body/IMachine.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/entities/IEntity.h"
#include "game/world/pets/Pet.h"
#include "game/world/spatial/CircleArea2D.h"

namespace drive {
namespace {

using namespace game;

/// `equip pet SKU [in slot N]`: owned from now on, and on the current dragon, in the first free slot or in that one.
void EquipPet(Driver& driver, Arguments& arguments) {
    const std::string sku = arguments.Word();
    int slot = -1;
    if (arguments.Take("in")) {
        arguments.Require("slot");
        slot = static_cast<int>(arguments.Number());
    }
    const Ptr<UserProfile> profile = UsersManager::currentUser();
    if (!profile) Fail("there is no player");
    profile->petCollection()->UnlockPet(sku);
    // A pet already in the slot makes way.
    if (slot >= 0) profile->UnequipPet(profile->CurrentDragon, slot);
    const int result = slot < 0 ? profile->EquipPet(profile->CurrentDragon, sku)
                                : profile->EquipPet(profile->CurrentDragon, sku, slot);
    if (result < 0) Fail("the pet could not be equipped");
    driver.Step();
}

/// `give every pet`: the player owns each pet that the rules have, so that any pet an egg hatches is one already owned.
void GiveEveryPet(Driver& driver, Arguments&) {
    const Ptr<UserProfile> profile = UsersManager::currentUser();
    if (!profile) Fail("there is no player");
    for (const Definition& pet : DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS))
        profile->petCollection()->UnlockPet(pet->sku());
    driver.Step();
}

/// `put egg near dragon by DX DY`: the run's egg, so far from the dragon in the level's plane.
void PutEggNear(Driver& driver, Arguments& arguments) {
    arguments.Require("near dragon by");
    const float dx = static_cast<float>(arguments.Number());
    const float dy = static_cast<float>(arguments.Number());
    const Ptr<CollectibleEgg> egg = CollectiblesManager::egg();
    if (!egg) Fail("this run hides no egg");
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    if (!dragon) Fail("there is no dragon");
    egg->transform().setPosition(dragon->transform().position() + Vec3(dx, dy, 0.f));
    driver.Step();
}

/// Counts the kills whose source is a pet, over the life of the process.
struct PetKills : Trackable {
    PetKills() {
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, IEntity* entity, const Reward&, KillType) {
                 if (entity && entity->onDieStatus.source == EntityType::PET) ++kills;
             }});
    }
    int kills = 0;
};

PetKills& petKills() {
    static PetKills counted;
    return counted;
}

[[maybe_unused]] const bool s_counting = (petKills(), true);

/// The pets in play: objects with a pet's entity that are active.
int PetsInPlay() {
    int count = 0;
    for (const Pet* pet : Scenes::FindComponents<Pet>()) count += pet->object().activeInHierarchy() ? 1 : 0;
    return count;
}

/// What a pet's shot did to a creature.
Json Afflicted(const std::string& path, bool (IMachine::*test)() const) {
    const Ptr<IMachine> machine = FindObject(path).GetComponent<IMachine>();
    if (!machine) Fail("it is no creature");
    return (machine.get()->*test)();
}

/// How many of the run's creatures a pet's shot has left so now.
int CountAfflicted(bool (IMachine::*test)() const) {
    if (!EntityManager::isInstanceCreated()) return 0;
    int count = 0;
    for (const Ref<Entity>& entity : EntityManager::instance()->entities()) {
        const Ptr<IMachine> machine = entity ? entity->machine() : nullptr;
        if (machine && entity->object().activeInHierarchy() && (machine.get()->*test)()) ++count;
    }
    return count;
}

/// How many of the run's living creatures stand within the circle of that object's `CircleArea2D`, as a pet's field.
int InCircle(const std::string& path) {
    const Ptr<CircleArea2D> circle = FindObject(path).GetComponent<CircleArea2D>();
    if (!circle) Fail("it has no circle");
    if (!EntityManager::isInstanceCreated()) return 0;
    const Vec2 centre = circle->center().xy();
    int count = 0;
    for (const Ref<Entity>& entity : EntityManager::instance()->entities()) {
        const Ptr<IMachine> machine = entity ? entity->machine() : nullptr;
        if (!machine || !entity->object().activeInHierarchy() || machine->IsDead()) continue;
        if ((machine->position().xy() - centre).length() <= circle->radius) ++count;
    }
    return count;
}

/// Whether a pet keeps the dragon's boost from running out; none without a dragon.
Json EndlessBoost() {
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    const Ptr<DragonBoostBehaviour> boost = dragon ? dragon->dragonBoostBehaviour() : nullptr;
    return boost ? Json(boost->petInfiniteBoost()) : Json();
}

/// How many pets in play are within that distance of the dragon, in the level's plane.
Json PetsNear(const std::string& text) {
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    if (!dragon) return Json();
    const float reach = std::stof(text);
    const Vec2 at = dragon->transform().position().xy();
    int near = 0;
    for (const Pet* pet : Scenes::FindComponents<Pet>()) {
        if (pet->object().activeInHierarchy() && (pet->transform().position().xy() - at).length() <= reach) ++near;
    }
    return near;
}

/// What the dragon's powers make of it: its reach when eating and its top speed; none without a dragon.
Json Reach() {
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    const Ptr<DragonEatBehaviour> eater = dragon ? dragon->dragonEatBehaviour() : nullptr;
    return eater ? Json(eater->GetEatDistance()) : Json();
}

Json TopSpeed() {
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    const Ptr<DragonMotion> motion = dragon ? dragon->dragonMotion() : nullptr;
    return motion ? Json(motion->absoluteMaxSpeed()) : Json();
}

}  // namespace

DRIVE_COMMAND("equip pet", "SKU [in slot N]", EquipPet)
DRIVE_COMMAND("give every pet", "", GiveEveryPet)
DRIVE_COMMAND("put egg", "near dragon by DX DY", PutEggNear)
DRIVE_VALUE("pets.flying", PetsInPlay())
DRIVE_VALUE("pets.kills", petKills().kills)
DRIVE_QUERY("inLove", [](const std::string& path) { return Afflicted(path, &IMachine::IsInLove); })
DRIVE_QUERY("stunned", [](const std::string& path) { return Afflicted(path, &IMachine::IsStunned); })
DRIVE_QUERY("bubbled", [](const std::string& path) { return Afflicted(path, &IMachine::IsBubbled); })
DRIVE_VALUE("creatures.inLove", CountAfflicted(&IMachine::IsInLove))
DRIVE_VALUE("creatures.stunned", CountAfflicted(&IMachine::IsStunned))
DRIVE_QUERY("inCircle", InCircle)
DRIVE_VALUE("dragon.endlessBoost", EndlessBoost())
DRIVE_QUERY("petsNear", PetsNear)
DRIVE_VALUE("dragon.reach", Reach())
DRIVE_VALUE("dragon.topSpeed", TopSpeed())
DRIVE_VALUE("egg.collected", CollectiblesManager::egg() ? Json(CollectiblesManager::egg()->collected()) : Json())

}  // namespace drive
