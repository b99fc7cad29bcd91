/*
 * Turns the sku of a shop pack into what the menu needs around its purchase: whether it can be
 * granted now, the grant itself, the list for the reward popup, and the dragon and skin to show.
 * The functions keep no state; those given a pack's sku read its goods from the SHOP_PACKS
 * definition on each call. Gifts and offers are looked up as they stand at that moment, so an
 * answer can change between two calls.
 */
#include "game/menus/china/ChinaGrants.h"

#include "game/app/InstanceManager.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/screens/MenuDragonScreenController.h"
#include "game/meta/roster/IDragonData.h"
#include "game/shop/offers/OffersManager.h"

namespace game::ChinaGrants {
namespace {

constexpr float UNLOCK_DELAY = 0.2f;
constexpr float UNLOCK_SCROLL = 0.1f;
// Longer than UNLOCK_DELAY and UNLOCK_SCROLL together (0.2 + 0.1 = 0.3), so the disguise event
// comes after both have passed.
constexpr float DRESS_DELAY = 1.f;

std::vector<ShopGrants::Good> Goods(std::string_view sku) {
    return ShopGrants::Read(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku));
}

int RewardAmount(const std::vector<KPX::RewardData>& rewards, size_t index) {
    // A missing entry counts as 0, so a gift with a short reward list still yields a line, with
    // the amount 0.
    return index < rewards.size() ? rewards[index].amount : 0;
}

}  // namespace

bool CanGrant(std::string_view sku) {
    const std::vector<ShopGrants::Good> goods = Goods(sku);
    const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
    // all_of is true for an empty list, so the test for emptiness is what turns down a sku without
    // goods. One unavailable gift or offer blocks the whole pack. The offer is looked up by the
    // pack's sku, not by the good's.
    return !goods.empty() && std::ranges::all_of(goods, [&](const ShopGrants::Good& good) {
        if (good.kind == "petgift") return gifts->GetCurrentPetGift() != nullptr;
        if (good.kind == "meetupgift") return gifts->GetCurrentMeetUpGift() != nullptr;
        if (good.kind == "offer") return OffersManager::GetOfferPackByIAP(sku) != nullptr;
        return true;
    });
}

ShopGrants::Granted ClaimAndGrant(std::string_view sku, const std::string& orderId, EEconomyGroup group,
                                  bool happyHour) {
    // The order matters: ClaimDelivery is reached only for a pack that can be granted, so a
    // refused pack does not use up the claim. In both cases the caller gets an empty Granted.
    if (!CanGrant(sku) || !PurchaseRoad::ClaimDelivery()) return {};
    return ShopGrants::Grant(sku, {.group = group, .happyHour = happyHour, .orderId = orderId});
}

// Follows the order of the goods and merges nothing, so two goods of the same currency give two
// lines. An hc good of 50 becomes {"gem", 50}. Kinds without a branch, such as equip and offer,
// add no line.
std::vector<std::pair<std::string, int>> RewardsOf(std::string_view sku) {
    static constexpr std::pair<std::string_view, std::string_view> CURRENCIES[] = {
        {"hc", "gem"}, {"sc", "coin"}, {"gf", "goldfragment"}};
    std::vector<std::pair<std::string, int>> rewards;
    for (const ShopGrants::Good& good : Goods(sku)) {
        const int amount = static_cast<int>(good.amount);
        if (const auto currency =
                std::ranges::find(CURRENCIES, good.kind, &std::pair<std::string_view, std::string_view>::first);
            currency != std::end(CURRENCIES)) {
            rewards.emplace_back(currency->second, amount);
        } else if (good.kind == "dragon" || good.kind == "limited") {
            rewards.emplace_back(good.sku, 1);
        } else if (good.kind == "pet") {
            // A pet with no amount given is still one pet, hence the minimum of 1.
            rewards.emplace_back(good.sku, std::max(amount, 1));
        } else if (good.kind == "meetupgift") {
            if (const MeetUpGift* gift = KPXGiftPackageManager::instance()->GetCurrentMeetUpGift()) {
                // The two gifts order their lists differently: here entry 0 holds the gems and
                // entry 1 the coins, while in a pet gift entry 0 counts the pet and entry 1 the
                // gems.
                rewards.emplace_back("coin", RewardAmount(gift->rewardList, 1));
                rewards.emplace_back("gem", RewardAmount(gift->rewardList, 0));
            }
        } else if (good.kind == "petgift") {
            if (const PetGift* gift = KPXGiftPackageManager::instance()->GetCurrentPetGift()) {
                rewards.emplace_back(gift->petSku, RewardAmount(gift->rewardList, 0));
                rewards.emplace_back("gem", RewardAmount(gift->rewardList, 1));
            }
        }
    }
    return rewards;
}

void ShowRewards(const std::vector<std::pair<std::string, int>>& rewards) {
    // What a purchase gave, under the word that it went through.
    if (!rewards.empty()) CNRewardPopup::Show(rewards, "TID_CN_PURCHASE_DONE_TITLE");
}

std::string DragonOf(std::string_view sku) {
    for (const ShopGrants::Good& good : Goods(sku)) {
        if (good.kind == "dragon" || good.kind == "limited") return good.sku;
    }
    return {};
}

Definition SkinWornOf(std::string_view sku) {
    std::string dragon;
    for (const ShopGrants::Good& good : Goods(sku)) {
        // A skin named by the pack wins wherever it stands, so the loop goes on after finding a
        // dragon. Only without one does the first dragon's default disguise count; with neither,
        // the Definition is empty.
        if (good.kind == "equip")
            return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, good.sku);
        if (dragon.empty() && (good.kind == "dragon" || good.kind == "limited")) dragon = good.sku;
    }
    return dragon.empty() ? Definition{} : IDragonData::GetDefaultDisguise(dragon);
}

void ShowNewDragon(const std::string& dragonSku) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return;
    const Ptr<MenuTransitionManager> transitions = menu->transitionManager();
    if (transitions && transitions->currentScreen() != MenuScreen::DRAGON_SELECTION)
        transitions->GoToScreen(MenuScreen::DRAGON_SELECTION, false, false, true);
    if (ScreenData* const roster = menu->GetScreenData(MenuScreen::DRAGON_SELECTION); roster && roster->ui) {
        if (const Ptr<MenuDragonScreenController> screen = roster->ui->GetComponent<MenuDragonScreenController>())
            screen->LaunchUnlockAnim(dragonSku, UNLOCK_DELAY, UNLOCK_SCROLL, true);
    }
    // The sku is captured by value because the reference passed in may be gone when the call runs.
    // The broadcast does not depend on the roster being found, only on there being a menu.
    RoutineRunner::DelayedCall(
        [dragonSku] { Messenger::Broadcast<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(dragonSku); }, DRESS_DELAY,
        true);
}

}  // namespace game::ChinaGrants
