/*
 * Draws the revival popup and its two kinds of card, and pays out what they offer. The popup lays
 * out chapter cards first and discovery cards after them, an order that its updates and its
 * scrolling rely on. Cards keep pointers to the manager's own records, so a redraw reads the
 * current state. A chapter claim grants the reward, then lets the manager move on, whose broadcast
 * redraws the cards that are open. Starting a discovery here merely selects the mission and hands
 * over to the choice of a dragon, where the last class describes each dragon against that
 * selection.
 */
#include "game/china/features/revival/PopupDragonRevival.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

#include <fmt/core.h>

namespace game {

using namespace KPX;

DESCRIBE(CNChapterMissionItem, titleText, baseIcon, icon3dContainer, icon2d, activeStateObj, missionDescText,
         missionProgressObj, missionProgressText, btnInfo, rewardIcon, rewardText, btnGoto, btnClaim, completeStateObj,
         allCompleteIconObj, completeDescText, buffText, OnBtnInfoClick, OnBtnGoToClick, OnBtnClaimRewardClick)
DESCRIBE(CNDragonRevivalItem, titleText, descText, specialConditionText, btnInfo, dragonDiscoverStateIcon,
         dragonRewardStateIcon, correctImage, baseRewardStateImage, baseRewardStateText, baseRewardLockedStateImage,
         baseRewardLockedStateText, specialRewardStateImage, specialRewardStateText, specialRewardLockedStateImageList,
         specialRewardLockedStateTextList, progressBarObj, progressBarBack, progressText, lockedTipsText, btnDiscover,
         btnAdsDiscover, disableBtnObj, disableBtnText, btnClaim, lockState, discoverState, rewardState,
         specialRewardUnCompleteText, specialRewardStateObj, OnBtnInfoClick, OnBtnDiscoverClick, OnBtnAdsDiscoverClick,
         OnBtnClaimRewardClick)
DESCRIBE(PopupDragonRevival, titleText, contentTrans, refreshText, chapterMissionItemTemplate,
         discoverMissionItemTemplate, btnCheatRest, btnCheatChapter, btnCheatMission, OnBackButton, OnCheatResetClick,
         OnCheatChapterClick, OnCheatMissionClick)
DESCRIBE(CNDragonDiscoverState, discoveringObj, unavailableObj, descText)

namespace {

constexpr float SCROLL_DELAY = 0.3f;    // real seconds
constexpr float SCROLL_SECONDS = 0.5f;  // real seconds
// Width and height given back to the reward icon before each drawing, since an egg changes both
// its size and its scale.
constexpr float REWARD_ICON_SIZE = 150.f;
// An egg sprite that is 300 wide by itself appears 120 wide.
constexpr float EGG_ICON_SCALE = 0.4f;

KPXDragonRevivalManager& Revival() {
    return *KPXDragonRevivalManager::instance();
}

std::string Get(std::string_view tid) {
    return LocalizationManager::SharedInstance()->Get(tid);
}

using ChinaUi::Localize;
using ChinaUi::SetShown;
using ChinaUi::SetText;

void SetBarWidth(const Ref<SceneObject>& bar, float fraction) {
    if (const Ptr<RectTransform> rect = bar ? RectTransform::Of(*bar) : nullptr)
        rect->setSizeDelta({PopupDragonRevival::BAR_WIDTH * std::clamp(fraction, 0.f, 1.f), rect->sizeDelta().y});
}

/// A built-in sprite; the image keeps its own when there is none. `scale` 0 leaves the image's size alone, else the
/// image takes the sprite's own size at that scale.
void SetBuiltInSprite(const Ref<Image>& image, const std::string& path, float scale = 0.f) {
    if (!image) return;
    if (const std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path)) image->setSprite(sprite);
    // Has to follow the change of sprite, as the native size is taken from the sprite the image
    // holds.
    if (scale > 0.f) {
        image->SetNativeSize();
        image->transform().setLocalScale(Vec3::one * scale);
    }
}

// Leaves the former sprite in place when the asset cannot be loaded.
void SetAddressableSprite(const Ref<Image>& image, std::string_view id) {
    if (!image) return;
    if (const std::shared_ptr<Sprite> sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(id))
        image->setSprite(sprite);
}

// The configured rewards name an icon rather than a sku, so the icon is the way back to the
// definition. Callers must expect none.
Definition DefinitionWithIcon(std::string_view category, std::string_view icon) {
    return DefinitionsManager::SharedInstance()->GetDefinitionByVariable(category, "icon", icon);
}

/// Hands an egg of the reward to the menu's opening, ready to hatch. Returns its sku, empty when there is none.
std::string OpenEgg(std::string_view icon) {
    const Definition definition = DefinitionWithIcon(DefinitionsCategory::EGGS, icon);
    const Shared<Egg> egg = definition ? Egg::CreateFromDef(definition) : nullptr;
    if (!egg) return {};
    egg->ChangeState(EggState::READY);
    // Without a menu nothing is opened, yet the sku is still returned and the reward popup can
    // list the egg.
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) menu->StartOpenEggFlow(egg);
    return definition->sku();
}

void CloseRevival() {
    PopupManager::ClosePopup(PopupDragonRevival::PATH, true);
}

// None when the popup could not be loaded, so callers test the result before adding lines.
Ptr<CNRewardPopup> RewardLines(const Ptr<PopupController>& popup) {
    return popup ? popup->GetComponent<CNRewardPopup>() : nullptr;
}

void SaveNow() {
    PersistenceFacade::instance()->Save_Request(true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------
// A chapter's card

void CNChapterMissionItem::OnCreate() {
    if (btnInfo) btnInfo->onClick().Add({this, &Self::OnBtnInfoClick});
    if (btnGoto) btnGoto->onClick().Add({this, &Self::OnBtnGoToClick});
    if (btnClaim) btnClaim->onClick().Add({this, &Self::OnBtnClaimRewardClick});
}

// Draws one of two cards: the current mission of a running chapter, or, with `hasDiscoverBuff`, a
// completed chapter and the buff it gives. The same card is drawn again after every update, so
// whatever an earlier mission may have changed has to be set back here.
void CNChapterMissionItem::InitChapterMission(ChapterData& chapterData, bool hasDiscoverBuff) {
    m_chapterData = &chapterData;
    // A chapter without a current mission leaves the card showing what it had.
    m_mainMissionData = chapterData.currentMainMissionData();
    if (!m_mainMissionData) return;
    MainMissionData& mission = *m_mainMissionData;
    SetText(titleText, Get(hasDiscoverBuff ? chapterData.completeTitle : mission.title));

    if (icon3dContainer) {
        // Removes the 3D icon of the mission shown before, which would otherwise stay beside the
        // new one.
        for (SceneObject* child : icon3dContainer->children()) child->Destroy();
    }
    const std::string& icon = hasDiscoverBuff ? chapterData.completeIcon : mission.icon;
    // An icon known to the definitions goes to `baseIcon`. Any other is a flat sprite, built in
    // for the league missions and addressable for the rest.
    if (DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ICONS, icon)) {
        if (baseIcon) baseIcon->LoadIcon(icon);
    } else if (icon2d) {
        if (mission.type == MainMissionType::LEGEND_LEAGUE) {
            SetBuiltInSprite(icon2d, UIConstants::LEAGUE_ICONS_PATH() + icon);
        } else {
            SetAddressableSprite(icon2d, icon);
        }
        icon2d->object().SetActive(true);
    }
    // The missions' texts are shared by chapters of different targets, which they name.
    SetText(missionDescText, Localize(mission.desc, {StringUtils::FormatNumber(mission.targetCount)}));
    // This writes to the manager's record and not to a copy: 12 of 10 becomes 10 of 10 on the card
    // and in the next save.
    if (mission.currentCount > mission.targetCount) mission.currentCount = mission.targetCount;
    // A target of zero would divide by zero, so it shows an empty bar instead.
    const float fraction = mission.targetCount > 0
                               ? static_cast<float>(mission.currentCount) / static_cast<float>(mission.targetCount)
                               : 0.f;
    SetBarWidth(missionProgressObj, fraction);
    SetText(missionProgressText, fmt::format("{}/{}", mission.currentCount, mission.targetCount));

    SetShown(activeStateObj, !hasDiscoverBuff);
    SetShown(completeStateObj, hasDiscoverBuff);
    // Once all chapters are done, a finished mark takes the place of the mission's icon.
    const bool allDone = Revival().IsAllChapterCompleted();
    SetShown(allCompleteIconObj, allDone);
    SetShown(baseIcon, !allDone);

    const RewardData& reward = mission.reward;
    // Undoes the native size and the 0.4 scale of an egg drawn earlier on this card, which coins
    // or a skin would otherwise inherit.
    if (rewardIcon) {
        if (const Ptr<RectTransform> rect = RectTransform::Of(rewardIcon->object()))
            rect->setSizeDelta({REWARD_ICON_SIZE, REWARD_ICON_SIZE});
        rewardIcon->transform().setLocalScale(Vec3::one);
    }
    if (reward.type == "Coins" || reward.type == "Gems") {
        SetBuiltInSprite(rewardIcon, UIConstants::SHOP_ICONS_PATH() + reward.icon);
    } else if (reward.type == "Eggs") {
        SetBuiltInSprite(rewardIcon, UIConstants::EGG_ICONS_PATH() + reward.icon, EGG_ICON_SCALE);
    } else if (reward.type == "Skins" || reward.type == "Pets") {
        SetAddressableSprite(rewardIcon, reward.icon);
    }
    // A reward of any other type leaves the text untouched.
    static constexpr std::string_view KINDS[] = {"Coins", "Gems", "Eggs", "Skins", "Pets"};
    if (std::ranges::find(KINDS, reward.type) != std::end(KINDS))
        SetText(rewardText, fmt::format("x {}", reward.amount));

    SetText(completeDescText, Get(chapterData.completeDesc));
    // The buff is stored as a fraction and written without trailing zeros: 0.05 reads "+ 5 %" and
    // 0.125 reads "+ 12.5 %".
    SetText(buffText, fmt::format("+ {:g} %", chapterData.discoverybuff * 100.f));
    // The two buttons exclude each other: reaching the target swaps the way to the task for the
    // claim.
    SetShown(btnGoto, mission.currentCount < mission.targetCount);
    SetShown(btnClaim, mission.currentCount >= mission.targetCount);
}

// Names the mission for tracking, as in "Chap2_Task3", with 0 for a part that is not set.
std::string CNChapterMissionItem::MissionTarget() const {
    return fmt::format("Chap{}_Task{}", m_chapterData ? m_chapterData->id : 0,
                       m_mainMissionData ? m_mainMissionData->id : 0);
}

void CNChapterMissionItem::OnBtnInfoClick() {
    if (m_mainMissionData) PopupRechargeInfo::Open(Get("TID_CN_MAINLINE_SUBTITLE"), Get(m_mainMissionData->hint));
}

// A discovery mission is done in this very popup, so the view scrolls to the card in question. For
// any other type the popup closes and lets the player get to it.
void CNChapterMissionItem::OnBtnGoToClick() {
    if (!m_mainMissionData) return;
    const MainMissionData& mission = *m_mainMissionData;
    if (mission.type == MainMissionType::DISCOVER) {
        const std::vector<std::string>& condition = mission.extraCondition;
        // With two or more entries the second is the mission's id, with one entry that one is
        // taken: {"special", "3"} leads to id 3. No entry, or text that is no number, gives 0, and
        // `ScrollToItemId` falls back to the first discovery if that id is unknown.
        const std::string id = condition.size() >= 2 ? condition[1] : condition.empty() ? "" : condition[0];
        if (const Ptr<PopupController> open = PopupManager::GetOpenPopup(PopupDragonRevival::PATH))
            if (const Ptr<PopupDragonRevival> popup = open->GetComponent<PopupDragonRevival>())
                popup->ScrollToItemId(std::atoi(id.c_str()));
    } else {
        CloseRevival();
    }
    GVTrackingManager::Instance()->Notify_CNMainMission(MissionTarget(), "start");
}

void CNChapterMissionItem::OnBtnClaimRewardClick() {
    if (!m_mainMissionData || !m_chapterData) return;
    // The name and the reward are taken now, because `GenerateNextChapterData` triggers a redraw
    // that points this card at the next mission before the tracking below runs.
    const std::string target = MissionTarget();
    const RewardData reward = m_mainMissionData->reward;
    const Ptr<PopupController> popup = CNRewardPopup::Load();
    const Ptr<CNRewardPopup> lines = RewardLines(popup);
    // Adds a line to the reward popup, or nothing if there is no popup; the reward itself is
    // granted either way.
    const auto line = [&](const std::string& type) {
        if (lines) lines->Config(type, reward.amount);
    };
    UserProfile& user = *UsersManager::currentUser();
    KPXDragonRevivalManager& revival = Revival();
    // The chapter's celebration opens what its last mission pays, from the profile's rewards.
    const bool chapterEnds = !revival.IsTheLastChapter() && revival.IsCurrentChapterCompleted();
    if (reward.type == "Coins") {
        user.EarnCurrency(Currency::SOFT, reward.amount, false, EEconomyGroup::MAIN_MISSION);
        line("coin");
    } else if (reward.type == "Gems") {
        user.EarnCurrency(Currency::HARD, reward.amount, false, EEconomyGroup::MAIN_MISSION);
        line("gem");
    } else if (reward.type == "Eggs") {
        // The revival popup makes room for the hatching or, at a chapter's end, for the
        // celebration. In the second case the egg is queued in the profile instead of being opened
        // here.
        CloseRevival();
        if (!chapterEnds) {
            if (const std::string egg = OpenEgg(reward.icon); !egg.empty()) line(egg);
        } else if (const Definition egg = DefinitionWithIcon(DefinitionsCategory::EGGS, reward.icon)) {
            user.PushReward(Metagame::Reward::CreateTypeEgg(egg->sku(), "MAIN_MISSION"));
        }
    } else if (reward.type == "Skins") {
        if (const Definition skin = DefinitionWithIcon(DefinitionsCategory::DISGUISES, reward.icon)) {
            const std::string dragon = skin->Get("dragonSku");
            // The skin becomes owned before it is put on. The reward line then carries the
            // dragon's sku, not the skin's.
            user.wardrobe()->SetSkinState(skin->sku(), SkinState::OWNED);
            user.EquipDisguise(dragon, skin->sku(), true);
            line(dragon);
        }
    } else if (reward.type == "Pets") {
        if (const Definition pet = DefinitionWithIcon(DefinitionsCategory::PETS, reward.icon)) {
            KPXManager::instance()->CheckAndUnlockPet(pet->sku(), 1);
            line(pet->sku());
        }
    }
    if (!chapterEnds) {
        if (popup) popup->Open();
    } else {
        // The reward popup was loaded before the case was known, so at a chapter's end it is
        // closed again without having been opened.
        if (popup) popup->Close(true);
        // Runs before the manager moves on, while `m_chapterData` still points to the chapter that
        // has just ended.
        ShowChapterFinishAnimation();
    }
    // Comes after the reward is granted, so that a pet just unlocked can already count for a
    // following mission that collects pets.
    revival.GenerateNextChapterData();
    GVTrackingManager::Instance()->NotifyDailyFreeCollectReward(reward.type, reward.amount, "MAIN_MISSION",
                                                                "MAIN_MISSION");
    GVTrackingManager::Instance()->Notify_CNMainMission(target, "end");
    // The manager saves during the step above only if the next mission counted something; this
    // save covers the other cases and stores reward and progress together.
    SaveNow();
}

// Borrows the leagues' reward screen for the chapter. The flow is started and given its chapter
// before the menu goes there, so the screen arrives filled.
void CNChapterMissionItem::ShowChapterFinishAnimation() {
    CloseRevival();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ScreenData* const screen = menu ? menu->GetScreenData(MenuScreen::LEAGUES_REWARD) : nullptr;
    const Ptr<LeaguesRewardScreen> rewards =
        screen && screen->ui ? screen->ui->GetComponent<LeaguesRewardScreen>() : nullptr;
    // Without that screen the claim goes on and the celebration is left out.
    if (!rewards || !m_chapterData) return;
    rewards->StartFlow();
    rewards->InitChapterCompleteUI(*m_chapterData);
    menu->GoToScreen(MenuScreen::LEAGUES_REWARD, true);
}

// ---------------------------------------------------------------------------------------------------------------------
// A discovery's card

void CNDragonRevivalItem::OnCreate() {
    if (btnInfo) btnInfo->onClick().Add({this, &Self::OnBtnInfoClick});
    if (btnDiscover) btnDiscover->onClick().Add({this, &Self::OnBtnDiscoverClick});
    if (btnAdsDiscover) btnAdsDiscover->onClick().Add({this, &Self::OnBtnAdsDiscoverClick});
    if (btnClaim) btnClaim->onClick().Add({this, &Self::OnBtnClaimRewardClick});
    if (const Ptr<RectTransform> rect = progressBarObj ? RectTransform::Of(*progressBarObj) : nullptr)
        _progressBarVec = rect->sizeDelta();
    SetShown(btnAdsDiscover, PlatformChannelSDKManager::isNeedAD);
}

// Empty when there is no mission yet or when its condition names no known disguise.
std::string CNDragonRevivalItem::SkinName() const {
    const Definition skin = m_missionData ? DefinitionsManager::SharedInstance()->GetDefinition(
                                                DefinitionsCategory::DISGUISES, m_missionData->specialRewardCondition())
                                          : nullptr;
    return skin ? Get(skin->Get("tidName")) : std::string();
}

// Draws the same mission again, for instance after a claim or a change of language.
void CNDragonRevivalItem::UpdateState() {
    if (m_missionData) InitMission(*m_missionData);
}

// Puts the card in one of its states: locked, ready to start, under way, or back with a reward.
// The texts and previews common to them come first; a mission that is not running returns early,
// and the rest deals with a started one.
void CNDragonRevivalItem::InitMission(MissionData& mission) {
    m_missionData = &mission;
    const KPXDragonRevivalManager& revival = Revival();
    SetText(titleText, Get(mission.title));
    SetText(descText, Get(mission.desc));
    const bool unlocked = KPXDragonRevivalManager::HasDragonOwnedWithTier(mission.unlockConditions);
    SetShown(lockState, !unlocked);
    SetShown(discoverState, unlocked);
    // Hidden at first on every drawing, and shown again at the end only if the discovery is
    // complete.
    SetShown(rewardState, false);

    // What the discovery may pay, while it is locked.
    if (!mission.baseReward.empty()) {
        SetBuiltInSprite(baseRewardLockedStateImage, UIConstants::SHOP_ICONS_PATH() + mission.baseReward.front().icon);
        // The range runs from the first entry to the last, so the list has to be ordered from the
        // smallest amount to the largest.
        SetText(baseRewardLockedStateText,
                fmt::format("{}-{}", StringUtils::FormatNumber(mission.baseReward.front().buffAmount()),
                            StringUtils::FormatNumber(mission.baseReward.back().buffAmount())));
    }
    // Slot 0 is for gems and slot 1 for eggs. A slot the card does not have yields empty
    // references.
    const auto preview = [this](size_t index) {
        return std::pair{
            index < specialRewardLockedStateImageList.size() ? specialRewardLockedStateImageList[index] : Ref<Image>(),
            index < specialRewardLockedStateTextList.size() ? specialRewardLockedStateTextList[index] : Ref<Text>()};
    };
    bool eggSeen = false;
    for (const RewardData& entry : mission.specialReward) {
        if (entry.type == "Gems") {
            const auto [image, text] = preview(0);
            SetBuiltInSprite(image, UIConstants::SHOP_ICONS_PATH() + entry.icon);
            // Written anew for each gem entry, so the last one sets the upper end: entries of 5,
            // 10 and 20 end as "5-20". The lower end is right as long as the list begins with
            // gems.
            SetText(text, fmt::format("{}-{}", StringUtils::FormatNumber(mission.specialReward.front().buffAmount()),
                                      StringUtils::FormatNumber(entry.buffAmount())));
        } else {
            const auto [image, text] = preview(1);
            SetBuiltInSprite(image, UIConstants::EGG_ICONS_PATH() + entry.icon, EGG_ICON_SCALE);
            SetText(text, "0-" + StringUtils::FormatNumber(entry.buffAmount()));
            eggSeen = true;
        }
        // Repeated on each pass, so the last pass decides: the egg slot stays hidden for a list of
        // gems alone and appears once an egg has come up.
        const auto [image, text] = preview(1);
        SetShown(image, eggSeen);
        SetShown(text, eggSeen);
    }
    SetText(lockedTipsText,
            Localize("TID_CN_DISCMISSIONS_TIP02", {Get("TID_DRAGON_" + mission.unlockConditions + "_NAME")}));

    // Has to precede `SkinName`, which reads the condition chosen here.
    mission.RandomSpecialRewardCondition();
    const std::string skinName = SkinName();
    SetText(specialConditionText, Localize("TID_CN_DISCMISSIONS_SPEC_CON01", {skinName}));
    if (const Definition skin = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES,
                                                                                    mission.specialRewardCondition())) {
        SetAddressableSprite(dragonDiscoverStateIcon, skin->Get("icon"));
        SetAddressableSprite(dragonRewardStateIcon, skin->Get("icon"));
    }
    SetShown(correctImage, mission.specialConditionComplete);

    if (mission.startDiscoverTime < 1) {
        // A `dailyMax` of 0 means no daily limit. With 3, the card closes for the day after the
        // third claim.
        const bool dailyFull = mission.dailyMax > 0 && mission.currentDiscoverCount >= mission.dailyMax;
        const bool ads = PlatformChannelSDKManager::isNeedAD;
        // Before the start this field gives the whole duration; `UpdateDiscoverState` later puts
        // the remaining time in its place.
        SetText(progressText, TimeUtils::FormatTime(mission.time, TimeUtils::EFormat::WORDS_WITHOUT_0_VALUES, 1,
                                                    TimeUtils::EPrecision::HOURS));
        SetShown(progressBarObj, false);
        SetShown(progressBarBack, false);
        SetShown(btnDiscover, !dailyFull);
        SetShown(btnAdsDiscover, false);
        SetShown(disableBtnObj, dailyFull);
        SetText(disableBtnText, Get(dailyFull ? "TID_CN_DISCMISSIONS_BTM_NAME06" : "TID_CN_DISCMISSIONS_BTM_NAME03"));
        // Overrides the buttons set above when all regular places are taken. With ads in use and
        // the day not full, further places can be had for an ad: given 2 regular and 1 ad place,
        // two running discoveries offer the ad button and a third disables it.
        if (revival.IsDiscoveringMax()) {
            SetShown(btnDiscover, false);
            SetShown(disableBtnObj, true);
            if (ads && !dailyFull) {
                SetShown(btnAdsDiscover, !revival.IsAdsDiscoveringMax());
                SetShown(disableBtnObj, revival.IsAdsDiscoveringMax());
            }
        }
        return;
    }

    // Under way, or back.
    if (const RewardData* base = mission.currentBaseRewardData()) {
        SetBuiltInSprite(baseRewardStateImage, UIConstants::SHOP_ICONS_PATH() + base->icon);
        SetText(baseRewardStateText, StringUtils::FormatNumber(base->buffAmount()));
    }
    SetText(specialRewardUnCompleteText, Localize("TID_CN_DISCMISSIONS_SPEC_CON02", {skinName}));
    SetShown(specialRewardUnCompleteText, !mission.specialConditionComplete);
    SetShown(specialRewardStateObj, mission.specialConditionComplete);
    // A special reward is drawn for every discovery but shown only if the dragon wore the required
    // skin at the start.
    if (const RewardData* special = mission.specialConditionComplete ? mission.currentSpecialRewardData() : nullptr) {
        SetBuiltInSprite(
            specialRewardStateImage,
            (special->type == "Gems" ? UIConstants::SHOP_ICONS_PATH() : UIConstants::EGG_ICONS_PATH()) + special->icon);
        SetText(specialRewardStateText, std::to_string(special->buffAmount()));
    }
    if (!mission.CheckHasDiscoverComplete()) {
        // Replaces the general wording set above with whether the skin condition was met, which no
        // longer changes once the dragon has left.
        SetText(specialConditionText, Localize(mission.specialConditionComplete ? "TID_CN_DISCMISSIONS_SPEC_CON03"
                                                                                : "TID_CN_DISCMISSIONS_SPEC_CON02",
                                               {skinName}));
        SetShown(progressBarObj, true);
        SetShown(progressBarBack, true);
        SetShown(btnDiscover, false);
        SetShown(btnAdsDiscover, false);
        SetShown(disableBtnObj, true);
        SetText(disableBtnText, Get("TID_CN_DISCMISSIONS_BTM_NAME02"));
    } else {
        SetShown(rewardState, true);
        SetShown(discoverState, false);
    }
}

// Keeps the remaining time and the bar current between full drawings. With a start at 1000, a
// duration of 3600 and the clock at 1900, 2700 remain and the bar stands at a quarter.
void CNDragonRevivalItem::UpdateDiscoverState() {
    if (!m_missionData || m_missionData->startDiscoverTime < 1) return;
    const MissionData& mission = *m_missionData;
    const int64_t remaining = mission.startDiscoverTime + mission.time - ChinaClock::Now();
    // The remaining time goes negative once the discovery is over, so the text is held at zero.
    SetText(progressText,
            Localize("TID_CN_DISCMISSIONS_BAR_MSG01",
                     {TimeUtils::FormatTime(static_cast<double>(std::max<int64_t>(remaining, 0)),
                                            TimeUtils::EFormat::WORDS, 2, TimeUtils::EPrecision::HOURS)}));
    if (mission.time > 0)
        SetBarWidth(progressBarObj, static_cast<float>(mission.time - remaining) / static_cast<float>(mission.time));
    // The test for an active `discoverState` makes the switch happen once; after that the card
    // already shows its reward.
    if (remaining < 0 && discoverState && discoverState->activeSelf()) {
        SetShown(discoverState, false);
        SetShown(rewardState, true);
    }
}

void CNDragonRevivalItem::OnBtnInfoClick() {
    if (m_missionData) PopupRechargeInfo::Open(Get("TID_CN_DISCMISSIONS_DES_LONG_TITLE"), Get(m_missionData->hint));
}

// Nothing is started or counted yet. The selection is stored before the broadcast, so that whoever
// answers it finds the mission; `StartDragonDiscover` does the rest once a dragon is chosen.
void CNDragonRevivalItem::OnBtnDiscoverClick() {
    if (!m_missionData) return;
    Revival().setSelectedMissionData(m_missionData);
    CloseRevival();
    Messenger::Broadcast<MessengerEvents::DRAGON_REVIVAL_TRIGGER>();
}

void CNDragonRevivalItem::OnBtnAdsDiscoverClick() {
    PopupAdBlocker::LaunchAd(true, EAdPurpose::DRAGON_REVIVAL, {this, &Self::OnAdFinished});
}

// An ad that was not watched to its end and a card without a mission get the same message and
// start nothing.
void CNDragonRevivalItem::OnAdFinished(bool watched) {
    if (!watched || !m_missionData) {
        KPXManager::ShowPopupErrorMessage(Get("TID_AD_ERROR"));
        return;
    }
    // Set before going on, because `StartDragonDiscover` reads it to count the discovery against
    // the ad places.
    m_missionData->isAdsDiscover = true;
    OnBtnDiscoverClick();
}

// Completion is checked again at the click. The rewards are granted while their lines are added,
// and this must come before `ClaimDiscoverReward`, which resets the special condition.
void CNDragonRevivalItem::OnBtnClaimRewardClick() {
    if (!m_missionData || !m_missionData->CheckHasDiscoverComplete()) return;
    MissionData& mission = *m_missionData;
    const Ptr<PopupController> popup = CNRewardPopup::Load();
    if (const Ptr<CNRewardPopup> lines = RewardLines(popup)) {
        if (const RewardData* base = mission.currentBaseRewardData()) AddReward(*base, *lines);
        if (const RewardData* special = mission.specialConditionComplete ? mission.currentSpecialRewardData() : nullptr)
            AddReward(*special, *lines);
    }
    if (popup) popup->Open();
    Revival().ClaimDiscoverReward(mission);
    // The manager leaves saving to its caller, so the paid rewards and the cleared mission are
    // stored here in one go.
    SaveNow();
}

void CNDragonRevivalItem::AddReward(const RewardData& reward, CNRewardPopup& popup) {
    // Worked out once, so that the profile, the reward line and the tracking agree on the amount.
    const int amount = reward.buffAmount();
    UserProfile& user = *UsersManager::currentUser();
    if (reward.type == "Coins") {
        user.EarnCurrency(Currency::SOFT, amount, false, EEconomyGroup::EXPLORESYSTEM);
        popup.Config("coin", amount);
    } else if (reward.type == "Gems") {
        user.EarnCurrency(Currency::HARD, amount, false, EEconomyGroup::EXPLORESYSTEM);
        popup.Config("gem", amount);
    } else if (reward.type == "Eggs") {
        CloseRevival();
        // The egg is the one the reward shows: a base reward's own, not the special reward's (none, were that gems).
        if (const std::string egg = OpenEgg(reward.icon); !egg.empty()) popup.Config(egg, amount);
    }
    GVTrackingManager::Instance()->NotifyDailyFreeCollectReward(reward.type, amount, "ExploreSystem", "ExploreSystem");
}

// ---------------------------------------------------------------------------------------------------------------------
// The popup

void PopupDragonRevival::OnCreate() {
    WriteRefreshText();
    Messenger::AddListener<MessengerEvents::DRAGON_REVIVAL_UPDATE>({this, &Self::onDragonRevivalUpdate});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    if (btnCheatRest) btnCheatRest->onClick().Add({this, &Self::OnCheatResetClick});
    if (btnCheatChapter) btnCheatChapter->onClick().Add({this, &Self::OnCheatChapterClick});
    if (btnCheatMission) btnCheatMission->onClick().Add({this, &Self::OnCheatMissionClick});
}

// The order of creation is the order on screen and in `_chapterItemList`: the current chapter,
// then the completed one before it, then the discoveries. Once all chapters are completed, the
// last one alone supplies card and title.
void PopupDragonRevival::OnStart() {
    KPXDragonRevivalManager& revival = Revival();
    ChapterData* current = revival.currentChapterData();
    if (current) {
        SetText(titleText, Get(current->title));
        InitChapterData(*current, false);
    }
    if (ChapterData* previous = revival.previousCompletedChapterData()) {
        InitChapterData(*previous, true);
        if (!current) SetText(titleText, Get(previous->title));
    }
    InitDragonRevival(revival.dragonRevivalData().discoveryMissons.missionList);
}

void PopupDragonRevival::WriteRefreshText() {
    SetText(refreshText, Localize("TID_CN_DAILY_ADS_MSG_REFRESH",
                                  {std::to_string(Revival().dragonRevivalData().discoveryMissons.refreshTime)}));
}

// The cards hold finished texts, so a change of language needs them all written again.
void PopupDragonRevival::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    WriteRefreshText();
    onDragonRevivalUpdate();
}

// Listeners are taken off first, so that no update reaches a popup whose cards are going away.
void PopupDragonRevival::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DRAGON_REVIVAL_UPDATE>({this, &Self::onDragonRevivalUpdate});
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    for (const Ref<CNChapterMissionItem>& item : _chapterItemList)
        if (item) item->object().Destroy();
    for (const Ref<CNDragonRevivalItem>& item : _revivalItemList)
        if (item) item->object().Destroy();
    _chapterItemList.clear();
    _revivalItemList.clear();
}

// Copies the template into the content; each copy is switched on explicitly, whatever state the
// template is in. It is listed before it is filled, and its place in the list is what later
// updates go by.
void PopupDragonRevival::InitChapterData(ChapterData& chapterData, bool hasDiscoverBuff) {
    if (!chapterMissionItemTemplate || !contentTrans) return;
    const Ptr<SceneObject> card = chapterMissionItemTemplate->Instantiate(contentTrans.get(), Keep::Local);
    card->SetActive(true);
    const Ptr<CNChapterMissionItem> item = card->GetComponent<CNChapterMissionItem>();
    _chapterItemList.emplace_back(item.get());
    item->InitChapterMission(chapterData, hasDiscoverBuff);
}

// Each card keeps a pointer to its entry, so the list must be the manager's own and must not be
// reloaded while the cards exist.
void PopupDragonRevival::InitDragonRevival(std::vector<MissionData>& missionDataList) {
    if (!discoverMissionItemTemplate || !contentTrans) return;
    for (MissionData& mission : missionDataList) {
        const Ptr<SceneObject> card = discoverMissionItemTemplate->Instantiate(contentTrans.get(), Keep::Local);
        card->SetActive(true);
        const Ptr<CNDragonRevivalItem> item = card->GetComponent<CNDragonRevivalItem>();
        _revivalItemList.emplace_back(item.get());
        item->InitMission(mission);
    }
}

// Reuses the cards made at the start: the first takes the current chapter, the second the one
// completed before it. A card that was not made then is passed over.
void PopupDragonRevival::onDragonRevivalUpdate() {
    KPXDragonRevivalManager& revival = Revival();
    ChapterData* current = revival.currentChapterData();
    ChapterData* previous = revival.previousCompletedChapterData();
    const auto card = [this](size_t index) {
        return index < _chapterItemList.size() ? _chapterItemList[index].get() : nullptr;
    };
    if (current) {
        if (CNChapterMissionItem* first = card(0)) first->InitChapterMission(*current, false);
        if (CNChapterMissionItem* second = card(1); second && previous) second->InitChapterMission(*previous, true);
    } else {
        // With no chapter left, the card of the current one goes and the completed one remains.
        // Since the list is then down to one, a further update does not remove that as well.
        if (_chapterItemList.size() > 1) {
            if (_chapterItemList.front()) _chapterItemList.front()->object().Destroy();
            _chapterItemList.erase(_chapterItemList.begin());
        }
        for (const Ref<CNChapterMissionItem>& item : _chapterItemList)
            if (item && previous) item->InitChapterMission(*previous, true);
    }
    if (current) {
        SetText(titleText, Get(current->title));
    } else if (previous) {
        SetText(titleText, Get(previous->title));
    }
    for (const Ref<CNDragonRevivalItem>& item : _revivalItemList)
        if (item) item->UpdateState();
}

// Moves the content left by whole cards, counting the chapter cards that stand before the
// discoveries: with two of those, the third discovery lies 2 + 2 = 4 steps in. An unknown id leads
// to the first discovery.
void PopupDragonRevival::ScrollToItemId(int id) {
    if (!contentTrans) return;
    const std::vector<MissionData>& missions = Revival().dragonRevivalData().discoveryMissons.missionList;
    const auto found = std::ranges::find(missions, id, &MissionData::id);
    const size_t index = found == missions.end() ? 0 : static_cast<size_t>(found - missions.begin());
    const float x = -CARD_STEP * static_cast<float>(index + _chapterItemList.size());
    // Runs on unscaled time, so a paused or slowed game does not hold it up.
    Tweens::MoveLocalAxis(&contentTrans->transform(), 0, x, SCROLL_SECONDS)
        .Delay(SCROLL_DELAY)
        .Ease(Ease::InCubic)
        .Unscaled();
}

void PopupDragonRevival::OnBackButton() {
    GetComponent<PopupController>()->Close(true);
    // Also stores what the cheats changed, as the chapter reset and the chapter skip do not save
    // by themselves.
    SaveNow();
}

// The chapters start over together with the pet soul; discoveries are left as they are.
void PopupDragonRevival::OnCheatResetClick() {
    Revival().CheatRestChapter();
    PetSoulManager::instance()->CheatRestPetSoul();
}

void PopupDragonRevival::OnCheatChapterClick() {
    Revival().CheatNextChapter();
}

// Moves on as a claim would, into the next chapter after a last mission, but grants no reward.
void PopupDragonRevival::OnCheatMissionClick() {
    Revival().CheatCurrentChapterNextMission();
}

// ---------------------------------------------------------------------------------------------------------------------
// The roster's word on the dragon shown

void CNDragonDiscoverState::SetCurrentDragonData(std::shared_ptr<IDragonData> data, bool isDragonSelectMode) {
    m_dragonData = std::move(data);
    m_isDragonSelectMode = isDragonSelectMode;
}

// Evaluated every frame, so a change of skin or of the selected mission shows at once. A dragon
// already out gets its own mark and no text, and without a selected mission the text is left
// alone.
void CNDragonDiscoverState::OnFrame() {
    if (!m_dragonData) return;
    const KPXDragonRevivalManager& revival = Revival();
    const bool discovering = revival.IsDragonDiscovering(m_dragonData);
    SetShown(discoveringObj, discovering);
    // In selection mode this appears for every dragon that is not out, suitable ones included; the
    // text below tells them apart.
    SetShown(unavailableObj, !discovering && m_isDragonSelectMode);
    const MissionData* mission = revival.selectedMissionData();
    if (discovering || !mission) return;
    // A suitable dragon is told whether it wears the skin for the special reward. Of the others,
    // an unowned one is told so first, and an owned one learns which tier is needed.
    if (revival.CheckCanDragonSelected(*m_dragonData)) {
        const Definition skin = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES,
                                                                                    mission->specialRewardCondition());
        const std::string skinName = skin ? Get(skin->Get("tidName")) : std::string();
        const bool wearing =
            UsersManager::currentUser()->GetEquipedDisguise(m_dragonData->sku()) == mission->specialRewardCondition();
        SetText(descText,
                Localize(wearing ? "TID_CN_DISCMISSIONS_SPEC_CON03" : "TID_CN_DISCMISSIONS_SPEC_CON02", {skinName}));
    } else if (!m_dragonData->isOwned()) {
        SetText(descText, Localize("TID_CN_DISCMISSIONS_DRAGON_NOTOWNED"));
    } else {
        SetText(descText, Localize("TID_CN_DISCMISSIONS_DRAGON_CON01",
                                   {Get("TID_DRAGON_" + mission->baseRewardConditions + "_NAME")}));
    }
}

}  // namespace game
