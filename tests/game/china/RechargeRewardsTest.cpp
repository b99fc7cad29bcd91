/*
 * Opens the recharge popup, puts a reward built by the test on its first rung and checks what
 * claiming it, asking about it or merely showing it does. A dragon takes one of two paths when
 * claimed, depending on whether it is owned already: gems in its place, or the dragon itself with
 * its stats and powers raised. Both fixtures build their rungs through the same free function, and
 * differ in whether anything is drawn, which the portraits need.
 */
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/platform/cloud/IAPRechargeRewards_CN.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/live/LiveFixture.h"
#include "game/menus/china/PopupRechargePackage.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/menus/pets/PopupPetInfo.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

/// A rung of the ladder in an open recharge popup, reached.
Ptr<KPXRechargeItem> OpenRung(RechargeItemType type, std::string key, int count, int conversion,
                              const std::function<void()>& settle) {
    // The rung asks for 6 and SetItemData is handed a total of 6, so it is just reached and can be
    // claimed. The conversion count is the number of gems given if the dragon is owned already.
    RechargeRewardInfo info;
    info.m_rewardsID = "r1";
    info.m_activePlatformID = "r1_test";
    info.m_itemKey = std::move(key);
    info.m_itemCount = count;
    info.m_itemType = type;
    info.m_conversionCount = conversion;
    info.m_rechargeCount = 6;
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupRechargePackage::PATH);
    // Running frames belongs to the fixtures, so the caller passes it in; the popup gets its
    // frames before its rung is looked up and filled.
    settle();
    const Ptr<KPXRechargeItem> item = popup->object().FindDescendant("Item0")->GetComponent<KPXRechargeItem>();
    item->SetItemData(info, 0, 6);
    return item;
}

class RechargeRewards : public LiveFixture {
protected:
    // The conversion defaults to 0, for rewards that are not expected to turn into gems.
    Ptr<KPXRechargeItem> Rung(RechargeItemType type, std::string key, int count, int conversion = 0) {
        return OpenRung(type, std::move(key), count, conversion, [this] { RunFrames(2); });
    }
};

TEST_F(RechargeRewards, ADragonOwnedAlreadyTurnsIntoGemsShownBesideIt) {
    // Owning the dragon before the claim is what selects the conversion. The claim then adds
    // exactly the rung's 2000 gems and opens the conversion popup.
    DragonManager::GetDragonData("dragon_hedgehog")->Acquire(false);
    const int64_t gems = user().GetCurrency(Currency::HARD);
    Rung(RechargeItemType::DragonType, "dragon_hedgehog", 1, 2000)->OnBtnClaimClick();
    RunFrames(2);
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems + 2000);
    const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupConversionReward::PATH);
    ASSERT_TRUE(popup);
    const Ptr<SceneObject> list = popup->object().FindDescendant("list");
    std::vector<std::string> shown;
    // Inactive children are skipped, so the count covers only what the player sees: three entries,
    // with the arrow as the middle one.
    for (SceneObject* child : list->children()) {
        if (child->activeSelf()) shown.push_back(child->name());
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Arrow");
    EXPECT_TRUE(list->children()[2]->GetComponent<Image>()->sprite());
    // The arrow between them in its picture's own size, unstretched, and letting taps through.
    const Image& arrow = *list->Find("Arrow")->GetComponent<Image>();
    ASSERT_TRUE(arrow.sprite());
    EXPECT_EQ(arrow.sprite()->name(), Resources::Load<Sprite>(PopupConversionReward::ARROW)->name());
    EXPECT_EQ(arrow.transform().localScale(), Vec3::one);
    // The size on screen must equal the picture's native size while the scale stays one; either
    // check alone would miss stretching done by the other means.
    EXPECT_EQ(RectTransform::Of(arrow.object())->rect().size(), arrow.nativeSize());
    EXPECT_FALSE(arrow.raycastTarget());
}

TEST_F(RechargeRewards, ASpecialDragonNotOwnedIsGivenGrownWithItsPowersAtLevelsFiveSixteenAndTwentySeven) {
    const int64_t gems = user().GetCurrency(Currency::HARD);
    std::vector<int> powersAtLevels;
    // Listens before the claim, because the powers are raised while it is handled. The dragon's
    // level is noted at each message, giving the order as well as the number of upgrades.
    Messenger::AddListener<MessengerEvents::SPECIAL_DRAGON_POWER_UPGRADED>(
        [&](const std::shared_ptr<DragonDataSpecial>& dragon) { powersAtLevels.push_back(dragon->Level()); });
    Rung(RechargeItemType::DragonType, "dragon_hedgehog", 1, 2000)->OnBtnClaimClick();
    RunFrames(2);
    EXPECT_TRUE(DragonManager::IsDragonOwned("dragon_hedgehog"));
    // The conversion count of 2000 is set on this rung too, but a dragon not owned before must not
    // pay it.
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupConversionReward::PATH));

    // Thirty steps of its stats, ten of each, and the three powers as their levels come.
    const auto hedgehog = DragonDataSpecial::From(DragonManager::GetDragonData("dragon_hedgehog"));
    ASSERT_TRUE(hedgehog);
    EXPECT_THAT(powersAtLevels, testing::ElementsAre(5, 16, 27));
    EXPECT_EQ(hedgehog->powerLevel(), 3);
    // The final level counts stats and powers together: three stats at 10 make 30, and the three
    // powers bring it to 33.
    EXPECT_EQ(hedgehog->Level(), 33);
    for (const auto stat :
         {DragonDataSpecial::Stat::ENERGY, DragonDataSpecial::Stat::HEALTH, DragonDataSpecial::Stat::SPEED})
        EXPECT_EQ(hedgehog->GetStat(stat).level, 10);
    EXPECT_TRUE(user().cnLabDragon);
}

TEST_F(RechargeRewards, APetsInformationOpensWithoutAClaim) {
    // Only the information button is pressed, so the popup must find the pet from the rung's key
    // alone.
    Rung(RechargeItemType::PetType, "pet_36", 1)->OnBtnInfoClick();
    RunFrames(2);
    const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupPetInfo::PATH);
    ASSERT_TRUE(popup);
    const Definition& pet = popup->GetComponent<PopupPetInfo>()->pet();
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->sku(), "pet_36");
}

/// The same ladder, drawn, so that its pets and dragons can be shown in their portraits.
class DrawnRechargeRewards : public StartedGameFixture {
protected:
    // The display is off screen rather than absent, since a portrait has to be drawn before a rung
    // can show it.
    DrawnRechargeRewards() : StartedGameFixture(Start::AtOnce, {.display = EngineOptions::Display::OffScreen}) {}
    // The portraits are kept by the classes and not by the fixture, so they are cleared when the
    // display they were drawn with goes away.
    ~DrawnRechargeRewards() override {
        PetPortraits::Clear();
        SkinPortraits::Clear();
    }
    Ptr<KPXRechargeItem> Rung(RechargeItemType type, std::string key) {
        return OpenRung(type, std::move(key), 1, 0, [this] { RunFrames(2); });
    }
};

TEST_F(DrawnRechargeRewards, APetOrADragonOnTheLadderIsShownInItsPortrait) {
    const Ptr<KPXRechargeItem> pet = Rung(RechargeItemType::PetType, "pet_36");
    const std::shared_ptr<Sprite> petPortrait =
        PetPortraits::Of(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, "pet_36"));
    ASSERT_TRUE(petPortrait);
    // This compares the pointers, not the pictures: the rung must show the very sprite that
    // PetPortraits hands out.
    EXPECT_EQ(pet->picture()->sprite(), petPortrait);
    const Ptr<KPXRechargeItem> dragon = Rung(RechargeItemType::DragonType, "dragon_hedgehog");
    const std::shared_ptr<Sprite> dragonPortrait =
        SkinPortraits::Of(IDragonData::GetDefaultDisguise("dragon_hedgehog"));
    ASSERT_TRUE(dragonPortrait);
    EXPECT_EQ(dragon->picture()->sprite(), dragonPortrait);
}

}  // namespace
}  // namespace game
