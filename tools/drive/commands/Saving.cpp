// What a script can read of the profile and the save, and do to them.

#include "drive/Driver.h"
#include "engine/base/Files.h"
#include "engine/reflect/Enum.h"
#include "game/analytics/TrackingEnums.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"
#include "game/profile/debug/PersistenceFacadeConfigDebug.h"
#include "game/profile/storage/PersistenceLocalDriver.h"

namespace drive {
namespace {

using namespace game;

UserProfile& Profile() {
    if (!UsersManager::isInstanceCreated()) Fail("there is no profile yet");
    return *UsersManager::currentUser();
}

Shared<IDragonData> Dragon(const std::string& sku) {
    const Shared<IDragonData> dragon = Profile().dragonsBySku().Get(sku);
    if (!dragon) Fail("there is no dragon {}", sku);
    return dragon;
}

DragonProgression& Progression() {
    const Shared<DragonDataClassic> dragon = DragonDataClassic::From(Dragon(Profile().CurrentDragon));
    if (!dragon) Fail("{} does not grow by experience", Profile().CurrentDragon);
    return *dragon->progression();
}

void GiveCoins(Driver&, Arguments& arguments) {
    Profile().EarnCurrency(Currency::SOFT, static_cast<int64_t>(arguments.Number()), false, EEconomyGroup::CHEAT);
}

void GiveGems(Driver&, Arguments& arguments) {
    Profile().EarnCurrency(Currency::HARD, static_cast<int64_t>(arguments.Number()), false, EEconomyGroup::CHEAT);
}

void GiveFragments(Driver&, Arguments& arguments) {
    Profile().EarnCurrency(Currency::GOLDEN_FRAGMENTS, static_cast<int64_t>(arguments.Number()), false,
                           EEconomyGroup::CHEAT);
}

/// As a run's results would: the skins of the levels reached go on sale.
void GiveXp(Driver&, Arguments& arguments) {
    Progression().AddXp(static_cast<float>(arguments.Number()), true);
    Profile().wardrobe()->ProcessUnlockedSkins(Dragon(Profile().CurrentDragon));
}

void GiveDragon(Driver&, Arguments& arguments) {
    const Shared<IDragonData> dragon = Dragon(arguments.Word());
    dragon->Acquire();
    Profile().CurrentDragon = dragon->sku();
}

void GivePet(Driver&, Arguments& arguments) {
    Profile().petCollection()->UnlockPet(arguments.Word());
}

/// As a pet won again would give them.
void GiveSouls(Driver&, Arguments& arguments) {
    const std::string sku = arguments.Word();
    PetSoulManager::instance()->AddSoulForPet(sku, static_cast<int>(arguments.Number()), false);
}

void SaveProfile(Driver&, Arguments&) {
    PersistenceFacade::instance()->Save_Request();
}

/// Each file written from now on in the user's folder, a save slot or the preferences, is held half-written for so
/// long of real time, so that a kill aimed at a write is sure to come in the middle of one.
void HoldWritesHalfway(Driver&, Arguments& arguments) {
    const Duration length = arguments.Length();
    if (length.frames > 0) Fail("a write is held for a length of time, not of frames");
    Files::HoldWritesHalfway(std::chrono::milliseconds(std::lround(length.seconds * 1000)), Files::UserFolder());
}

void DamageSave(Driver&, Arguments&) {
    PersistenceFacade::instance()->LocalDriver()->OverrideWithCorruptProgress({});
}

void StageSaves(Driver&, Arguments& arguments) {
    const std::string name = arguments.Word();
    const auto id = ParseEnum<PersistenceFacadeConfigDebug::EUserCaseId>(name);
    if (!id) Fail("PersistenceFacadeConfigDebug has no case {}", name);
    PersistenceFacade& facade = *PersistenceFacade::instance();
    facade.setConfig(std::make_shared<PersistenceFacadeConfigDebug>(*id));
    facade.Reset();
    facade.Sync_FromLaunchApplication({});
}

}  // namespace

DRIVE_COMMAND("give coins", "NUMBER", GiveCoins)
DRIVE_COMMAND("give gems", "NUMBER", GiveGems)
DRIVE_COMMAND("give fragments", "NUMBER", GiveFragments)
DRIVE_COMMAND("give xp", "NUMBER", GiveXp)
DRIVE_COMMAND("give dragon", "SKU", GiveDragon)
DRIVE_COMMAND("give pet", "SKU", GivePet)
DRIVE_COMMAND("give souls", "SKU COUNT", GiveSouls)
DRIVE_COMMAND("save profile", "", SaveProfile)
DRIVE_COMMAND("damage save", "", DamageSave)
DRIVE_COMMAND("hold writes halfway", "LENGTH", HoldWritesHalfway)
DRIVE_COMMAND("stage saves", "CASE", StageSaves)

DRIVE_VALUE("profile.fragments", Profile().goldenEggFragments())
DRIVE_VALUE("profile.highScore", Profile().highScore)
DRIVE_VALUE("profile.dragons", Profile().GetNumOwnedDragons())
DRIVE_VALUE("profile.level", Progression().level())
DRIVE_VALUE("profile.xp", Progression().xp())
DRIVE_VALUE("profile.skin", Dragon(Profile().CurrentDragon)->disguise())
DRIVE_VALUE("profile.fire", Dragon(Profile().CurrentDragon)->fire())
DRIVE_VALUE("profile.pets", Profile().petCollection()->unlockedPetsCount())
DRIVE_VALUE("profile.eggs", Profile().eggsCollected)
DRIVE_VALUE("profile.rewards", Profile().rewardStack().size())
DRIVE_VALUE("profile.syncing", PersistenceFacade::instance()->Sync_IsSyncing())
// In step with the server's copy: synced, and no save made since the last upload set out.
DRIVE_VALUE("profile.synced", PersistenceFacade::instance()->Sync_IsSynced() &&
                                  PersistenceFacade::instance()->LocalDriver()->UpdatesAheadOfCloud == 0)
DRIVE_QUERY("lockState", [](const std::string& sku) { return EnumName(Dragon(sku)->lockState()); })
DRIVE_QUERY("skinState", [](const std::string& sku) { return EnumName(Profile().wardrobe()->GetSkinState(sku)); })

}  // namespace drive
