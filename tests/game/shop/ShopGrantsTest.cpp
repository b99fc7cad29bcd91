/*
 * Follows a shop pack from its row to the saved profile. ShopGrants::Read turns the row's grant
 * into goods, CanSell decides whether the pack may be offered, and Grant pays the goods out. The
 * tests read every shop row, then grant packs by sku and compare balances, dragons, the reward
 * stack and a reloaded save. The last test buys through GameStoreManager, where a listener of the
 * successful purchase claims the delivery before it grants. Balances build up within a test, so
 * the order of the grants matters to the sums.
 */
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/channel/QuickSave.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/shop/ShopGrants.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using ShopGrants::Good;

class ShopGrantsTest : public RewardsFixture {};

/// What a good names must be in the rules, or the player pays for nothing.
std::string_view CategoryOfSku(std::string_view kind) {
    // These four kinds differ in what they give, but each names its dragon by a row of the same
    // category.
    if (kind == "dragon" || kind == "level" || kind == "skins" || kind == "limited")
        return DefinitionsCategory::DRAGONS;
    if (kind == "skin" || kind == "equip") return DefinitionsCategory::DISGUISES;
    if (kind == "pet") return DefinitionsCategory::PETS;
    // Other kinds, such as hc and sc, carry an amount and no sku to look up; the caller takes the
    // empty category as a sign to skip the check.
    return {};
}

TEST_F(ShopGrantsTest, EveryProductOnSaleGivesWhatItsRowSays) {
    int onSale = 0;
    for (const Definition& pack : Rows(DefinitionsCategory::SHOP_PACKS)) {
        SCOPED_TRACE(pack->sku());
        std::string error;
        // An empty list is how Read reports a row that it can't use; the reason goes into the
        // string, which the failed assertion prints.
        const std::vector<Good> goods = ShopGrants::Read(pack, &error);
        ASSERT_FALSE(goods.empty()) << error;
        EXPECT_NE(GVTrackingManager::StringToEconomyGroup(pack->Get("grantGroup")), EEconomyGroup::UNKNOWN);
        EXPECT_GE(pack->GetAsInt("refPrice"), 1);

        // A currency pack gives its amount and bonus of its own currency, and nothing else, as the pills show.
        const std::string type = pack->Get("type");
        if (type == "hc" || type == "sc") {
            ASSERT_EQ(goods.size(), 1u);
            EXPECT_EQ(goods[0].kind, type);
            EXPECT_EQ(goods[0].amount, pack->GetAsLong("amount") + pack->GetAsLong("bonusAmount"));
        }
        if (type == "offer") {
            // The offer is found back from its store sku. The shop row and the offer row each
            // state a price, so the two must be kept equal.
            const Shared<OfferPack> offer = OffersManager::GetOfferPackByIAP(pack->sku());
            ASSERT_TRUE(offer);
            EXPECT_FALSE(offer->items().empty());
            EXPECT_EQ(offer->def()->GetAsInt("refPrice"), pack->GetAsInt("refPrice"));
        }
        // Rows switched off have had their goods, group and price checked above, but are neither
        // counted as on sale nor asked whether their goods exist.
        if (!pack->GetAsBool("enabled")) continue;
        ++onSale;
        EXPECT_TRUE(ShopGrants::CanSell(pack->sku()));
        for (const Good& good : goods) {
            if (const std::string_view category = CategoryOfSku(good.kind); !category.empty())
                EXPECT_TRUE(DefinitionsManager::SharedInstance()->GetDefinition(category, good.sku)) << good.sku;
        }
    }
    // Guards against a loop that passes because it found next to nothing to check.
    EXPECT_GT(onSale, 40);
    // And every offer sold for money has its product.
    for (const Definition& offer : Rows(DefinitionsCategory::OFFER_PACKS)) {
        // Offers priced in another currency are not sold through a store product, so they need no
        // shop row.
        if (offer->Get("currency") != "real") continue;
        const Definition pack = Row(offer->Get("iapSku"));
        ASSERT_TRUE(pack) << offer->sku();
        EXPECT_EQ(pack->Get("grant"), "offer") << offer->sku();
    }
    // The China popups buy these by name.
    for (const std::string_view sku :
         {"com.tesvor.gv.cardmonthly", "com.tesvor.gv.cardweekly", "com.tesvor.gv.pack.jianmianli1",
          "com.tesvor.gv.pack.penhuoyu7", "com.tesvor.gv.bpzhulongdian", "com.tesvor.gv.pack.random.danding1"})
        EXPECT_TRUE(ShopGrants::CanSell(sku)) << sku;
}

// The steps share one profile and build on each other: the gems go from 60 to 60 + 88, then grow
// by the gift's first reward. A new step put in between changes the sums after it.
TEST_F(ShopGrantsTest, EachKindOfGoodReachesTheProfile) {
    const auto grant = [](std::string_view sku) { return ShopGrants::Grant(sku); };

    EXPECT_EQ(grant("com.tesvor.gv.gem1").info,
              LocalizationManager::SharedInstance()->Localize("TID_SHOP_GRANTED_GEMS", {"60"}));
    EXPECT_EQ(user().pc(), 60);

    grant("com.pellmark.gorvland.campaign1promo25");
    EXPECT_EQ(user().coins(), 50000);
    EXPECT_EQ(user().GetCurrency(Currency::GOLDEN_FRAGMENTS), 100);
    // The coins are told to the analytics under the row's group, unless the seller names one.
    const auto lastGroup = [] {
        // The search runs from the end of the queue, so it finds the latest event of that name,
        // the one sent by the grant just made.
        const auto& queue = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance()).eventQueue();
        const auto last = std::ranges::find(queue.rbegin(), queue.rend(), "custom.eco.source",
                                            &GVTrackingManagerImp::GVTrackingEvent::name);
        // An empty string means that no such event was queued. An event that is found must carry
        // ecoGroup, as the value is read without a check.
        return last == queue.rend() ? "" : std::get<std::string>(*last->Find("ecoGroup"));
    };
    EXPECT_EQ(lastGroup(), "REPLACEMENT_Coin");
    ShopGrants::Grant("com.pellmark.gorvland.campaign1promo25", {.group = EEconomyGroup::SHOP_PROMOTED_IAP});
    EXPECT_EQ(lastGroup(), "SHOP_PROMOTED_IAP");
    // The second grant has paid its goods again. The balances go back to what one grant gives,
    // since the coin sums further down start from 50000.
    user().SetCurrency(Currency::SOFT, 50000, 0);
    user().SetCurrency(Currency::GOLDEN_FRAGMENTS, 100, 0);

    // Taken before the grant, so the stored time of purchase may equal it or be later, but not
    // earlier.
    const int64_t now = ChinaClock::Now();
    grant("com.tesvor.gv.cardweekly");
    EXPECT_EQ(user().pc(), 60 + 88);
    EXPECT_EQ(user().cnWeeklyCardLeftDay, 7);
    EXPECT_TRUE(user().hasBuyWeekly);
    EXPECT_GE(user().buyWeeklyTime, now);

    const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
    // The grant moves the manager on to the next gift, so the index is read and the gift copied
    // beforehand; read afterwards, they would describe the wrong one.
    const int giftIndex = gifts->currentMeetUpGiftIndex();
    const MeetUpGift gift = *gifts->GetCurrentMeetUpGift();
    EXPECT_EQ(grant("com.tesvor.gv.pack.jianmianli1").info,
              LocalizationManager::SharedInstance()->Localize(gift.title));
    EXPECT_EQ(user().pc(), 60 + 88 + gift.rewardList[0].amount);
    EXPECT_EQ(user().coins(), 50000 + gift.rewardList[1].amount);
    EXPECT_EQ(gifts->currentMeetUpGiftIndex(), giftIndex + 1);

    // One product brings several goods at once: the dragon, its level 3, and a skin that is both
    // owned and put on.
    grant("com.pellmark.gorvland.shop_offer_jawfrey");
    const auto jawfrey = std::dynamic_pointer_cast<DragonDataClassic>(DragonManager::GetDragonData("dragon_jawfrey"));
    EXPECT_TRUE(jawfrey->isOwned());
    EXPECT_EQ(jawfrey->progression()->level(), 3);
    EXPECT_EQ(user().wardrobe()->GetSkinState("dragon_jawfrey_1"), SkinState::OWNED);
    EXPECT_EQ(jawfrey->persistentDisguise(), "dragon_jawfrey_1");
    // Granted again at the level that it has, the dragon neither grows nor says that it has.
    int levelUps = 0;
    // Registered after the first grant, so a level gained there is not counted.
    Messenger::AddListener<MessengerEvents::DRAGON_LEVEL_UP>(
        [&levelUps](const std::shared_ptr<IDragonData>&) { ++levelUps; });
    grant("com.pellmark.gorvland.shop_offer_jawfrey");
    EXPECT_EQ(jawfrey->progression()->level(), 3);
    EXPECT_EQ(levelUps, 0);

    // All of it is on the disk already.
    const int64_t gems = user().pc();
    // The reload replaces the profile with what was saved, so goods that Grant had kept in memory
    // alone would be missing from the checks below.
    ReloadSave();
    EXPECT_EQ(user().pc(), gems);
    EXPECT_EQ(user().coins(), 50000 + gift.rewardList[1].amount);
    EXPECT_TRUE(DragonManager::GetDragonData("dragon_jawfrey")->isOwned());

    // An unknown sku is answered in the result, so a caller has to look at granted before it tells
    // the player anything.
    EXPECT_FALSE(grant("no.such.product").granted);
}

// A pack is sold only while its row is on and reads as goods that the game has: one that would give nothing, or a
// dragon the roster lacks, is not put on sale.
TEST_F(ShopGrantsTest, APackIsSoldOnlyWhileItsRowIsOnAndItsGoodsReadAsWhatTheGameHas) {
    const std::string sku = "com.tesvor.gv.gem1";
    const Definition row = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
    ASSERT_TRUE(row);
    ASSERT_TRUE(ShopGrants::CanSell(sku));
    const std::string grant = row->Get("grant");
    struct Case {
        std::string field, value;
        bool sold;
    };
    // The refused grants are, in order, an empty one, a kind that isn't known, an amount that is
    // no number, a part too many, and a dragon without a row. The sixth shows that one bad good
    // spoils the whole pack, even beside a good one. The two accepted ones show that a changed row
    // can still be sold, and the last switches the row off.
    for (const Case& c :
         {Case{"grant", "", false}, Case{"grant", "gems:60", false}, Case{"grant", "hc:sixty", false},
          Case{"grant", "hc:60:2", false}, Case{"grant", "dragon:dragon_nowhere", false},
          Case{"grant", "hc:60;limited:dragon_nowhere", false}, Case{"grant", "dragon:dragon_crocodile", true},
          Case{"grant", "hc:60;sc:500", true}, Case{"enabled", "false", false}}) {
        SCOPED_TRACE(c.field + " = " + c.value);
        // The row belongs to the shared rules, so each case puts the old value back; otherwise the
        // next case would start from a row that is already broken.
        const std::string before = row->Get(c.field);
        row->SetValue(c.field, c.value);
        // An EXPECT and not an ASSERT, so that a failure doesn't leave the test before the row is
        // restored.
        EXPECT_EQ(ShopGrants::CanSell(sku), c.sold);
        row->SetValue(c.field, before);
    }
    EXPECT_EQ(row->Get("grant"), grant);
    EXPECT_TRUE(ShopGrants::CanSell(sku));
}

TEST_F(ShopGrantsTest, AnOfferPastItsLimitIsNotSoldButOnePaidIsStillGiven) {
    const std::string sku = "com.tesvor.gv.offer.starter";
    const Shared<OfferPack> offer = OffersManager::GetOfferPackByIAP(sku);
    ASSERT_TRUE(offer && !offer->isSoldOut());
    const size_t items = offer->items().size();

    // One grant uses up this offer's limit: its items wait on the reward stack, and from then on
    // CanSell refuses it.
    ShopGrants::Grant(sku);
    EXPECT_EQ(user().rewardStack().size(), items);
    EXPECT_TRUE(offer->isSoldOut());
    EXPECT_FALSE(ShopGrants::CanSell(sku));

    std::string failed;
    Messenger::AddListener<MessengerEvents::PURCHASE_FAILED>([&](const std::string& which) { failed = which; });
    // The refusal is told by a message before Buy returns, and the store stays free to take
    // another payment.
    GameStoreManager::SharedInstance()->Buy(sku);
    EXPECT_EQ(failed, sku);
    EXPECT_TRUE(GameStoreManager::SharedInstance()->CanMakePayment());

    // A second order paid before the first was delivered still brings its goods.
    ShopGrants::Grant(sku);
    EXPECT_EQ(user().rewardStack().size(), 2 * items);
}

TEST_F(ShopGrantsTest, APaidPackIsGrantedOnceThroughThePaymentRoad) {
    using standin::Phone;
    std::string granted;
    // Grants when the delivery can be claimed, and joins the texts, so a second grant would show
    // below as a doubled text.
    Messenger::AddListener<MessengerEvents::PURCHASE_SUCCESSFUL>([&](const std::string& sku, auto&&...) {
        if (PurchaseRoad::ClaimDelivery()) granted += ShopGrants::Grant(sku).info;
    });
    // A purchase on this road needs a signed-in player, so the channel's object is made first,
    // given a few frames, and the login waited for.
    Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
    RunFrames(5);
    OriginQuick::Login();
    ASSERT_TRUE(RunUntil([] { return OriginQuick::QuickState == EQuickState::LoggedIn; }));

    const Ptr<GameStoreManager> store = GameStoreManager::SharedInstance();
    // Set before Buy, so that the answer is ready when the payment is asked for.
    Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Yes);
    store->Buy("com.tesvor.gv.gem2");
    // The store can take a payment again once this one is over. The thirty frames after it leave
    // room for a second delivery, which would show in the text or in the gems.
    ASSERT_TRUE(RunUntil([&] { return store->CanMakePayment(); }, 3000));
    RunFrames(30);
    EXPECT_EQ(granted, LocalizationManager::SharedInstance()->Localize("TID_SHOP_GRANTED_GEMS", {"195"}));
    EXPECT_EQ(user().pc(), 195);
    // An order still stored here would mean that the purchase had been granted but not closed.
    EXPECT_TRUE(QuickSave::LoadOrders().empty());

    ReloadSave();
    EXPECT_EQ(user().pc(), 195);
}

}  // namespace
}  // namespace game
