// What a script can read of the player's dragon. Each is none while there is no dragon.
#include "drive/Driver.h"
#include "engine/reflect/Enum.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/world/entities/Reward.h"

namespace drive {
namespace {

// The player is looked up anew on each call, so nothing here holds on to an earlier dragon. `read`
// runs only when there is one, which lets each reader take a plain reference; otherwise the answer
// is an empty Json.
template <class Read>
Json OfDragon(Read read) {
    const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
    return dragon ? Json(read(*dragon)) : Json();
}

/// Counts what the dragon eats, what it is told it is too small for, the kills of each kind and the hits it takes (in
/// all and by kind of damage), over the life of the process.
struct Meals : Trackable {
    // The listeners capture `this`, so the object must stay at one address while they are
    // registered; the static in `meals()` sees to that.
    Meals() {
        game::Messenger::AddListener<game::MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, game::IEntity*, const game::Reward& reward, game::KillType type) {
                 // Every kill adds to `kills`, but only an eaten one adds to `eaten`, under its
                 // reward's origin. Two preys of one origin eaten and a third killed another way
                 // leave 2 in `eaten` and 3 over all of `kills`.
                 if (type == game::KillType::EATEN) ++eaten[reward.origin];
                 ++kills[std::string(EnumName(type))];
             }});
        // Counts the times it is told, not the different creatures: the same sku told three times
        // gives 3. The tier is not kept.
        game::Messenger::AddListener<game::MessengerEvents::BIGGER_DRAGON_NEEDED>(
            {this, [this](game::DragonTier, const std::string& sku) { ++refused[sku]; }});
        game::Messenger::AddListener<game::MessengerEvents::PLAYER_DAMAGE_RECEIVED>(
            {this, [this](float amount, game::DamageType type, Transform*) {
                 // Damage of zero or less is no hit. Amounts of 5, 0 and 3 make `hits` 2, and the
                 // counts in `hitsOf` add up to the same 2.
                 if (amount <= 0.f) return;
                 ++hits;
                 ++hitsOf[std::string(EnumName(type))];
             }});
    }
    std::map<std::string, int> eaten;
    std::map<std::string, int> refused;
    std::map<std::string, int> kills;
    std::map<std::string, int> hitsOf;
    int hits = 0;
};

// Built once, at the first call, and shared by the listeners and all the queries below.
Meals& meals() {
    static Meals counted;
    return counted;
}

// Uses `find` and not `[]`, so that asking for a name never adds it to the map. A name not counted
// yet gives 0, not none.
Json Count(const std::map<std::string, int>& counts, const std::string& sku) {
    const auto found = counts.find(sku);
    return found == counts.end() ? 0 : found->second;
}

// Registers at start-up, so that nothing eaten is missed.
[[maybe_unused]] const bool s_counting = (meals(), true);

}  // namespace

// The counts do not pass through `OfDragon`: they answer with a number even while there is no
// dragon.
DRIVE_QUERY("eaten", [](const std::string& sku) { return Count(meals().eaten, sku); })
DRIVE_QUERY("kills", [](const std::string& type) { return Count(meals().kills, type); })
DRIVE_VALUE("dragon.hits", meals().hits)
DRIVE_QUERY("hits", [](const std::string& type) { return Count(meals().hitsOf, type); })
DRIVE_QUERY("refused", [](const std::string& sku) { return Count(meals().refused, sku); })
DRIVE_VALUE("dragon.position", OfDragon([](const game::DragonPlayer& d) {
                const Vec3 at = d.transform().position();
                return Json::Object({{"x", at.x}, {"y", at.y}, {"z", at.z}});
            }))
DRIVE_VALUE("dragon.health", OfDragon([](const game::DragonPlayer& d) { return d.health(); }))
DRIVE_VALUE("dragon.healthMax", OfDragon([](const game::DragonPlayer& d) { return d.healthMax(); }))
DRIVE_VALUE("dragon.energy", OfDragon([](const game::DragonPlayer& d) { return d.energy(); }))
DRIVE_VALUE("dragon.energyMax", OfDragon([](const game::DragonPlayer& d) { return d.energyMax(); }))
DRIVE_VALUE("dragon.fury", OfDragon([](const game::DragonPlayer& d) { return d.furyProgression(); }))
DRIVE_VALUE("dragon.inFury", OfDragon([](const game::DragonPlayer& d) { return d.IsFuryOn(); }))
DRIVE_VALUE("dragon.alive", OfDragon([](const game::DragonPlayer& d) { return d.IsAlive(); }))
DRIVE_VALUE("dragon.form", OfDragon([](const game::DragonPlayer& d) { return std::string(EnumName(d.form())); }))
DRIVE_VALUE("dragon.boosting", OfDragon([](const game::DragonPlayer& d) {
                // A dragon without this behaviour reads as false, so none still means that there
                // is no dragon.
                return d.dragonBoostBehaviour() && d.dragonBoostBehaviour()->IsBoostActive();
            }))
DRIVE_VALUE("dragon.state", OfDragon([](const game::DragonPlayer& d) {
                // Without a motion the state is an empty string, not none.
                return d.dragonMotion() ? std::string(EnumName(d.dragonMotion()->state())) : std::string();
            }))
DRIVE_VALUE("dragon.speed",
            OfDragon([](const game::DragonPlayer& d) { return d.dragonMotion() ? d.dragonMotion()->speed() : 0.f; }))
DRIVE_VALUE("dragon.eating", OfDragon([](const game::DragonPlayer& d) {
                return d.dragonEatBehaviour() ? d.dragonEatBehaviour()->PreyCount : 0;
            }))

}  // namespace drive
