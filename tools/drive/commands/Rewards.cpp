// What a script can read of chests, eggs, missions, daily rewards, welcome back's week and offers, and do to them
// without their screens.

#include "drive/Driver.h"
#include "engine/reflect/Enum.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OffersManager.h"

namespace drive {
namespace {

using namespace game;

// Looked up through the current user at every call, so the result follows a change of user. There
// has to be a current user.
DailyRewardsSequence& Daily() {
    return *UsersManager::currentUser()->dailyRewards();
}

// Shared by "complete mission" and the "missionState" query, so both take the same words and fail
// alike on others.
Shared<Mission> MissionOf(const std::string& difficulty) {
    const auto parsed = ParseEnum<MissionDifficulty>(difficulty);
    if (!parsed) Fail("{} is not EASY, MEDIUM or HARD", difficulty);
    return MissionManager::GetMission(*parsed);
}

void GiveChest(Driver&, Arguments&) {
    // The last chest in sorted order stands for all of them: if it is collected, the command takes
    // it that none is left. That holds only while collected chests sort ahead of the others, and
    // the list may not be empty.
    const Shared<Chest> chest = ChestManager::sortedChests().back();
    if (chest->collected()) Fail("all of today's chests are found");
    // The state has to be set before ProcessChests runs, since that call is what deals with the
    // chest waiting for its reward.
    chest->ChangeState(ChestState::PENDING_REWARD);
    ChestManager::ProcessChests();
}

void GiveEgg(Driver&, Arguments& arguments) {
    // A negative result means that the egg was not added; zero counts as success.
    if (EggManager::AddEggToInventory(Egg::CreateFromSku(arguments.Word())) < 0) Fail("no such egg, or no room for it");
}

void IncubateEgg(Driver&, Arguments&) {
    // The state is set directly, with no check here, so an egg has to be in the incubator already.
    EggManager::incubatingEgg()->ChangeState(EggState::INCUBATING);
}

void CompleteMission(Driver&, Arguments& arguments) {
    const Ptr<MissionObjective> objective = MissionOf(arguments.Word())->objective();
    objective->setEnabled(true);
    // Raises the value to exactly the target, whatever it was: with a target of 50 it becomes 50.
    // ProcessMissions then runs on an objective that is already met.
    objective->setCurrentValue(objective->targetValue());
    MissionManager::ProcessMissions();
}

void ClaimDailyReward(Driver&, Arguments&) {
    if (!Daily().CanCollectNextReward()) Fail("the daily reward is not due");
    Daily().CollectNextReward();
    // Asked for here so that the collected reward reaches the save without any screen having to do
    // it.
    PersistenceFacade::instance()->Save_Request();
}

void GiveBoostedWeek(Driver&, Arguments&) {
    const Ptr<WelcomeBackManager> welcomeBack = WelcomeBackManager::instance();
    if (!welcomeBack->IsEnabled()) Fail("welcome back is off");
    welcomeBack->CreateBoostedSevenDayLogin();
    PersistenceFacade::instance()->Save_Request();
}

// Gives -1 when there is no boosted week, which keeps that apart from a week whose index is still
// 0.
int BoostedCollected() {
    const auto& week = WelcomeBackManager::instance()->boostedDailyRewards();
    return week ? week->totalRewardIdx() : -1;
}

void ClaimFreeOffer(Driver&, Arguments&) {
    // Checked first, so that a script cannot apply the offer again while it cools down.
    if (OffersManager::isFreeOfferOnCooldown()) Fail("the free offer is cooling down");
    OffersManager::activeFreeOffer()->Apply();
}

void CollectRewards(Driver&, Arguments&) {
    // Has to refer to the user's own stack, not a copy: the loop ends only because collecting
    // takes rewards off it. The newest goes first, so of three waiting, the third is collected
    // before the second and the first.
    const auto& stack = UsersManager::currentUser()->rewardStack();
    while (!stack.empty()) stack.back()->Collect();
}

}  // namespace

DRIVE_COMMAND("give chest", "", GiveChest)
DRIVE_COMMAND("give egg", "SKU", GiveEgg)
DRIVE_COMMAND("incubate egg", "", IncubateEgg)
DRIVE_COMMAND("complete mission", "DIFFICULTY", CompleteMission)
DRIVE_COMMAND("claim daily reward", "", ClaimDailyReward)
DRIVE_COMMAND("give boosted week", "", GiveBoostedWeek)
DRIVE_COMMAND("claim free offer", "", ClaimFreeOffer)
DRIVE_COMMAND("collect rewards", "", CollectRewards)

DRIVE_VALUE("rewards.waiting", static_cast<int>(UsersManager::currentUser()->rewardStack().size()))
DRIVE_VALUE("chests.found", ChestManager::collectedChests())
DRIVE_VALUE("incubator.state", std::string(EnumName(EggManager::incubatingEgg()->state())))
DRIVE_VALUE("incubator.left", EggManager::incubatingEgg()->incubationRemaining().totalSeconds())
DRIVE_VALUE("daily.due", Daily().CanCollectNextReward())
DRIVE_VALUE("daily.collected", Daily().totalRewardIdx())
DRIVE_VALUE("boosted.collected", BoostedCollected())
DRIVE_VALUE("freeOffer.sku", OffersManager::activeFreeOffer()->def()->sku())
DRIVE_VALUE("freeOffer.cooling", OffersManager::isFreeOfferOnCooldown())
DRIVE_QUERY("missionState",
            [](const std::string& difficulty) { return std::string(EnumName(MissionOf(difficulty)->state())); })

}  // namespace drive
