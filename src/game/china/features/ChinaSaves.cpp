/*
 * Moves the state of the China features between their managers and the player's profile. One table
 * pairs each profile key with functions to load, save and reset its manager, and the three public
 * functions walk that table in order, so a new feature needs only a new row.
 */
#include "game/china/features/ChinaSaves.h"

#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/china/features/offers/KPXRandomPackageManager.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"

namespace game::ChinaSaves {

namespace {

struct Section {
    std::string_view key;
    void (*load)(std::string_view);
    std::string (*save)();
    void (*reset)();
};

// Builds a row for a manager that is reached through instance() and has Reset(); one without that
// shape is written out by hand, as the events are.
template <class Manager, auto load, auto save>
constexpr Section SectionOf(std::string_view key) {
    // The lambdas capture nothing, so they become plain function pointers, and the manager is
    // looked up at each call rather than when the table is built.
    return {key, [](std::string_view text) { (*Manager::instance().*load)(text); },
            [] { return (*Manager::instance().*save)(); }, [] { Manager::instance()->Reset(); }};
}

using Revival = KPXDragonRevivalManager;
using Gifts = KPXGiftPackageManager;
using Packs = KPXRandomPackageManager;
using Hall = KPXDragonHallManager;

// The keys are part of saved profiles: after a rename, Load would pass over the old section.
constexpr Section SECTIONS[] = {
    SectionOf<Revival, &Revival::ProcessDragonRevivalSavedData, &Revival::dragonRevivalDataToJson>("cnDragonRevival"),
    SectionOf<PetSoulManager, &PetSoulManager::ProcessPetSoulSavedData, &PetSoulManager::petSoulDataToJson>(
        "cnPetSoul"),
    SectionOf<Gifts, &Gifts::ProcessGiftPackageSavedData, &Gifts::giftPackageDataToJson>("cnGiftPackageInfo"),
    SectionOf<KPXAdsManager, &KPXAdsManager::ProcessVideoChestSavedData, &KPXAdsManager::videoChestDataToJson>(
        "cnVideoChest"),
    SectionOf<Packs, &Packs::ProcessRandomPackageSavedData, &Packs::randomPackageDataToJson>("cnRandomPackage"),
    SectionOf<Hall, &Hall::ProcessDragonHallSavedData, &Hall::dragonHallDataToJson>("cnDragonHall"),
    // The events keep their own in the preferences, which stay on the device; this copy goes with the player.
    {"cnEvents", [](std::string_view text) { CNEventManager::SharedInstance()->ProcessEventProgressSavedData(text); },
     [] { return CNEventManager::SharedInstance()->eventProgressToJson(); },
     [] { CNEventManager::SharedInstance()->ResetSavedProgress(); }},
};

}  // namespace

void Load(const Json& profile) {
    for (const Section& section : SECTIONS) {
        if (profile.Has(section.key)) section.load(profile[section.key].text());
    }
}

void Save(Json& profile) {
    for (const Section& section : SECTIONS) profile.Set(section.key, section.save());
}

void Reset() {
    for (const Section& section : SECTIONS) section.reset();
}

}  // namespace game::ChinaSaves
