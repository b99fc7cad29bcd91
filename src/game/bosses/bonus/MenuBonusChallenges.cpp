/*
 * Runs the bonus challenge menu, from the pills and their panel to the paid start of a level, the
 * claim of the big reward, the button that leads here, its badge and the reward popup. OnShow
 * refreshes the pills before it picks one, because the choice depends on the locked state that
 * each refresh sets. A tap selects a pill, fills the panel from it and, on a reward that has been
 * earned, claims it instead. Star counts live in the user's BonusLevelChallenges record, which
 * pills, screen and popup read afresh. Leaving for the reward screen takes two steps: RedeemReward
 * sets m_goToScreen, and OnFrame goes there once the menu allows a transition.
 */
#include "game/bosses/bonus/MenuBonusChallenges.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/downloadables/Handle.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/BossRewards.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/time/TimeUtils.h"
#include "game/core/values/Prefs.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/menus/rewards/RewardThumbnails.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/IPopupMessage.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

DESCRIBE(BonusChallengeMenuPill, m_sku, m_isReward, m_button, m_equippedFrame, m_equippedFX, m_iconFX, m_icon,
         m_lockedGroup, m_starsGroup, m_infoGameobject, m_starsCounter, m_colorStarsNotCompleted, m_colorStarsCompleted)
DESCRIBE(MenuBonusChallenges, m_pills, m_rewardButton, m_rewardButtonAnimation, m_rewardProgress,
         m_rewardProgressSlider, m_rewardGlowButton, m_rewardTick, m_rewardContainer, m_rewardPreviewTemplate,
         m_rewardsSettings, m_rewardsContent, m_challengeInfo, m_challengeInfoCurtain, m_challengeTitle,
         m_challengeStarsCollected, m_challengeObjective, m_challengeTime, m_dragonIcon, m_dragonIconFrame,
         m_unlockedGroup, m_lockedGroup, m_minStarsRequiredText, m_playButton, m_playImage, m_playText, m_priceText,
         m_priceLock, m_spritePC, m_spriteSC, m_scrollRect, OnPlayButton, RedeemReward, CloseChallengeInfo,
         OnBackButton, OnRewardInfoButton, OnShow)
DESCRIBE(BonusChallengePill, m_sku, m_rewardText, m_dragonIconSprite, Refresh)
DESCRIBE(MenuBonusButton, m_animatorTarget, OnClick)
DESCRIBE(MenuDragonBonusUINotification, m_notification, m_targetButton)
DESCRIBE(PopupInfoRewardsBonus, m_rewardsContainer1, m_rewardsContainer2, m_rewardPreviewTemplate, m_rewardsSettings,
         m_rewardGroup1, m_rewardGroup2, m_rewardCounterText)

namespace {

// ConsumeStars resets challenge6 down to challenge1 from this number, so a further challenge would
// keep its stars after a claim until this is raised too.
constexpr int CHALLENGES = 6;
constexpr std::string_view INFO_POPUP = "UI/Popups/Tutorial/PF_PopupInfoBonus";
constexpr std::string_view TEASER_POPUP = "UI/Popups/Menu/PF_PopupBonusLevelTeaser";
/// Says once that the button has come, for a player who has never tapped it.
constexpr std::string_view UNLOCKED_POPUP = "UI/Popups/Menu/PF_PopupBonusUnlocked";
// Player preference that is set just before the popup is queued. Renaming the key would show the
// popup again to players who have seen it but have not yet tapped the button.
constexpr std::string_view UNLOCKED_TOLD_KEY = "BONUS_UNLOCKED_TOLD";

// Needs a current user: the pointer is dereferenced at once, and Record() depends on it in the
// same way.
UserProfile& User() {
    return *UsersManager::currentUser();
}

BonusLevelChallenges& Record() {
    return *User().bonusLevelChallenges();
}

// May come back empty when the configuration is not there, so callers test the result before they
// read from it.
Definition Feature() {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BONUS_FEATURE_CONFIG,
                                                               MenuBonusChallenges::FEATURE_SKU);
}

std::string Localize(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// Gives "5/12" for 5 of 12. The count is not capped, so 14 stars towards a goal of 12 read
// "14/12".
std::string Fraction(int count, int of) {
    return fmt::format("{}/{}", count, of);
}

// Any currency other than HARD gets the soft currency's icon.
std::string PriceTag(Currency currency, int price) {
    return UIConstants::GetSpriteTag(currency == Currency::HARD ? "icon_pc" : "icon_sc") + " " + std::to_string(price);
}

Ptr<MenuSceneController> Menu() {
    return InstanceManager::menuSceneController();
}

// Accepts an unset reference and then does nothing, which lets the code below toggle optional
// parts of a layout without a test at each call.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// A pill.

void BonusChallengeMenuPill::OnCreate() {
    // A button assigned in the scene wins; otherwise the pill takes the one on its own object.
    if (!m_button) m_button = GetComponent<Button>();
    // The reward has no challenge definition or dragon picture to wait for, so both flags are set
    // at once. A challenge pill gets them at the end of LoadDefinition.
    if (m_isReward) {
        m_spriteLoadingCompleted = true;
        m_definitionLoaded = true;
    } else {
        LoadDefinition();
    }
    // Stays null for a pill outside the screen. Refresh then judges the reward by its stars alone,
    // without asking whether the challenges are open.
    m_screen = GetComponentInParents<MenuBonusChallenges>();
}

// The small pill of a challenge

void BonusChallengePill::OnCreate() {
    // Refresh may already have been called from outside before creation; the flag avoids loading
    // the icon a second time.
    if (!m_isUpdated) Refresh();
}

void BonusChallengePill::Refresh() {
    // For "challenge3" the category is "BONUS_LEVEL_CHALLENGE3" and the entry "challenge3_config".
    // The picture comes from the dragon's skin whose sku ends in "_0".
    const std::string category = "BONUS_LEVEL_" + Strings::ToUpper(m_sku);
    if (const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(category, m_sku + "_config")) {
        const Definition skin = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES,
                                                                                    def->Get("dragonSku") + "_0");
        if (m_dragonIconSprite && skin && !skin->Get("icon").empty()) m_dragonIconSprite->LoadAsync(skin->Get("icon"));
        if (m_rewardText) m_rewardText->setText(UIConstants::GetSpriteTag("icon_sc") + " " + def->Get("rewardTokens"));
    }
    // Set even when no definition was found, so OnCreate does not try again after an earlier call.
    // A later explicit call to Refresh still does the whole work.
    m_isUpdated = true;
}

// Copies the challenge's numbers and text ids into m_challengeInfo and finds its picture. If the
// sku does not start with "challenge", or its definition is not there yet, it leaves without
// setting m_definitionLoaded, and the next Refresh tries again.
void BonusChallengeMenuPill::LoadDefinition() {
    if (!m_sku.starts_with("challenge")) return;
    const Definition def =
        DefinitionsManager::SharedInstance()->GetDefinition(BonusController::CategoryOf(m_sku), m_sku + "_config");
    if (!def) return;
    m_challengeInfo = {.m_totalStars = def->GetAsInt("totalStars"),
                       .m_costHC = def->GetAsInt("costHC"),
                       .m_costSC = def->GetAsInt("costSC"),
                       .m_minStarsRequired = def->GetAsInt("minStarsRequired"),
                       .m_dragonSku = def->Get("dragonSku"),
                       .m_challengeGoal = def->GetAsInt("challengeGoal"),
                       .m_tidChallengeObjective = def->Get("tidChallengeObjective"),
                       .m_countdown = def->GetAsInt("countdown"),
                       .m_tidChallengeTitle = def->Get("tidChallengeTitle")};
    // The sprite is looked up only while there is none, so a repeated load keeps the one already
    // found.
    if (!m_dragonSprite) {
        if (const Definition skin = IDragonData::GetDefaultDisguise(m_challengeInfo.m_dragonSku))
            m_dragonSprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon"));
        // A dragon whose skin has no icon keeps the pill's own picture, and the panel shows that.
        if (m_dragonSprite && m_icon) m_icon->setSprite(m_dragonSprite);
        if (!m_dragonSprite && m_icon) m_dragonSprite = m_icon->sprite();
    }
    m_spriteLoadingCompleted = true;
    m_definitionLoaded = true;
}

// Recomputes the pill's state from the star record. The reward opens when every challenge is open,
// the last one has a star and the total reaches the goal; a challenge opens on the total alone.
// The reward reads the states of the other pills through the screen, so it should be refreshed
// after them.
void BonusChallengeMenuPill::Refresh() {
    const int total = Record().GetTotalEarnedStars();
    if (m_isReward) {
        // Without the feature definition the goal falls to 0, and only the state of the challenges
        // can still keep the reward locked.
        const int goal = Feature() ? Feature()->GetAsInt("totalRewardTokens") : 0;
        const bool locked = (m_screen && !m_screen->IsAllChallengesUnlocked()) || total < goal;
        locked ? SetLocked() : SetUnlocked();
        return;
    }
    if (!m_definitionLoaded) LoadDefinition();
    const int earned = Record().GetBonusLevelEarnedStars(m_sku);
    if (m_starsCounter) {
        m_starsCounter->setText(Fraction(earned, m_challengeInfo.m_totalStars));
        // Having as many stars as the challenge offers counts as completed: 3 of 3 takes the
        // completed colour, 2 of 3 does not.
        m_starsCounter->setColor(earned < m_challengeInfo.m_totalStars ? m_colorStarsNotCompleted
                                                                       : m_colorStarsCompleted);
    }
    // A requirement of 0 or less never locks. With 10 required, a total of 9 locks the pill and 10
    // opens it. The total counts stars from all the challenges, not only from the one before.
    const bool locked = m_challengeInfo.m_minStarsRequired > 0 && total < m_challengeInfo.m_minStarsRequired;
    locked ? SetLocked() : SetUnlocked();
}

// Moves the icon's three colour values over half a second. Zero for all three, as SetUnlocked
// passes, is the plain picture; SetLocked passes negative values for a dark, washed-out one.
void BonusChallengeMenuPill::TweenColors(float brightness, float saturation, float contrast) {
    if (!m_iconFX) return;
    m_brightness = UIColorFXTweens::TweenBrightness(m_iconFX.get(), brightness, 0.5f);
    m_saturation = UIColorFXTweens::TweenSaturation(m_iconFX.get(), saturation, 0.5f);
    m_contrast = UIColorFXTweens::TweenContrast(m_iconFX.get(), contrast, 0.5f);
}

// The state is set before anything visual, so GetPillState is right at once, while the colours are
// still moving. The information object belongs to the reward alone; challenge pills leave theirs
// untouched.
void BonusChallengeMenuPill::SetLocked() {
    m_pillState = PillState::Locked;
    TweenColors(-0.8f, -0.7f, -0.6f);
    Show(m_starsGroup, false);
    Show(m_lockedGroup, true);
    if (m_isReward) Show(m_infoGameobject, true);
}

void BonusChallengeMenuPill::SetUnlocked() {
    m_pillState = PillState::Available;
    TweenColors(0.f, 0.f, 0.f);
    Show(m_lockedGroup, false);
    // The reward has no star count of its own, so its star group stays hidden in both states.
    Show(m_starsGroup, !m_isReward);
    if (m_isReward) Show(m_infoGameobject, false);
}

void BonusChallengeMenuPill::Select() {
    if (m_equippedFrame) m_equippedFrame->Show();
    Show(m_equippedFX, true);
}

void BonusChallengeMenuPill::Deselect() {
    if (m_equippedFrame) m_equippedFrame->Hide();
    Show(m_equippedFX, false);
}

// The screen.

std::vector<std::string> MenuBonusChallenges::RewardSkus() {
    // The reward list that the player would get now: "altRewards" once the pet ALT_REWARD_PET is
    // owned, "petRewards" before that. Both the preview in Refresh and the claim in RedeemReward
    // use it, so they agree on the contents.
    const Definition feature = Feature();
    if (!feature) return {};
    const bool ownsPet = User().petCollection() && User().petCollection()->IsPetUnlocked(ALT_REWARD_PET);
    std::vector<std::string> skus = Strings::Split(feature->Get(ownsPet ? "altRewards" : "petRewards"), ';');
    // Drops the blanks that a stray or trailing separator leaves: "a;;b;" gives two skus, a and b.
    std::erase_if(skus, [](const std::string& sku) { return sku.empty(); });
    return skus;
}

void MenuBonusChallenges::OnCreate() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // Each handler keeps its index rather than the pill, and OnSelectPill checks the index again
    // when the tap comes.
    for (size_t i = 0; i < m_pills.size(); ++i) {
        const Ptr<BonusChallengeMenuPill> pill = m_pills[i];
        // The pills may be created after the screen: their buttons are their own objects'.
        const Ptr<Button> button = pill ? pill->GetComponent<Button>() : nullptr;
        if (button) button->onClick().Add({this, [this, i] { OnSelectPill(static_cast<int>(i)); }});
    }
}

void MenuBonusChallenges::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

// Brings the screen back to a known state: panel closed, no departure pending, every pill
// deselected and refreshed. The refresh loop must finish before the search below, which reads the
// states it sets.
void MenuBonusChallenges::OnShow() {
    if (m_challengeInfoCurtain) m_challengeInfoCurtain->object().SetActive(false);
    Show(m_challengeInfo, false);
    m_challengeInfoOpened = false;
    m_goToScreen = MenuScreen::NONE;
    for (const Ref<BonusChallengeMenuPill>& pill : m_pills) {
        if (!pill) continue;
        pill->Deselect();
        pill->Refresh();
    }
    m_lastPill = 0;
    m_currentPill = nullptr;
    // Searches from the end, so the furthest open pill is the one selected. With pills 0 to 3 open
    // and the rest locked, it is 3. The reward counts as well once it is unlocked. If none is
    // open, m_lastPill stays 0 and nothing is selected.
    for (int i = static_cast<int>(m_pills.size()) - 1; i >= 0; --i) {
        const Ptr<BonusChallengeMenuPill> pill = m_pills[static_cast<size_t>(i)];
        if (!pill || pill->GetPillState() != BonusChallengeMenuPill::PillState::Available) continue;
        pill->Select();
        m_lastPill = i;
        m_currentPill = pill;
        break;
    }
    StartRoutine(ScrollToLastPill());
    Refresh();
}

Routine MenuBonusChallenges::ScrollToLastPill() {
    // The position is set one frame after OnShow, by which time m_lastPill holds its final value.
    co_await NextFrame();
    // At least two pills are needed, since the share divides by the count less one. With seven
    // pills and m_lastPill at 3, the share is 3 / 6 = 0.5, the middle of the strip.
    if (!m_scrollRect || m_pills.size() < 2) co_return;
    const float share = static_cast<float>(m_lastPill) / static_cast<float>(m_pills.size() - 1);
    m_scrollRect->setHorizontalNormalizedPosition(Math::Clamp01(share));
}

// True when the last challenge has at least one star and no challenge pill is locked. The sku is
// built from the number of pills less one, which counts on exactly one entry of m_pills being the
// reward: seven pills lead to "challenge6". The pills must have been refreshed, as their stored
// states are read here.
bool MenuBonusChallenges::IsAllChallengesUnlocked() const {
    if (Record().GetBonusLevelEarnedStars(fmt::format("challenge{}", m_pills.size() - 1)) <= 0) return false;
    return std::ranges::none_of(m_pills, [](const Ref<BonusChallengeMenuPill>& pill) {
        return pill && !pill->IsReward() && pill->GetPillState() == BonusChallengeMenuPill::PillState::Locked;
    });
}

// Rebuilds the reward preview and the progress towards it. It also stores the goal in
// m_totalRewardStars, which OnSelectPill, RedeemReward and the panel's reward text use later, so
// it has to run before a claim can succeed. Without the feature definition everything stays as it
// was.
void MenuBonusChallenges::Refresh() {
    const Definition feature = Feature();
    if (!feature) return;
    const int total = Record().GetTotalEarnedStars();
    m_totalRewardStars = feature->GetAsInt("totalRewardTokens");

    if (m_rewardContainer) {
        // The old thumbnails go first; otherwise each visit to the screen and each change of
        // language would add another set.
        for (SceneObject* child : m_rewardContainer->object().children()) child->Destroy();
        const std::vector<std::string> skus = RewardSkus();
        if (BossRewards::GenerateRewards(skus, DefinitionsCategory::BONUS_LEVEL_REWARDS, "bonus", true) &&
            m_rewardsSettings && m_rewardPreviewTemplate)
            RewardThumbnails::Populate(*m_rewardContainer, BossRewards::GetGeneratedRewardList(), *m_rewardsSettings,
                                       *m_rewardPreviewTemplate);
    }

    // A goal of 0 counts as reached: the bar is full, though nothing can be claimed.
    const float progress = m_totalRewardStars > 0
                               ? std::min(static_cast<float>(total) / static_cast<float>(m_totalRewardStars), 1.f)
                               : 1.f;
    // Short of the goal, the bar and the number run up from 0 within one second. With 15 stars of
    // 20 the bar stops at 0.75 and the text at "15/20". The bar is set without notifying, so its
    // own change handlers do not run on each step.
    if (progress < 1.f) {
        if (m_rewardButton) m_rewardButton->object().SetActive(false);
        Show(m_rewardTick, false);
        if (m_rewardProgressSlider) {
            m_rewardProgressSlider->SetWithoutNotify(0.f);
            m_sliderTween =
                Tweens::Property(m_rewardProgressSlider, &Slider::value, &Slider::SetWithoutNotify, progress, 1.f);
        }
        m_currentRewardProgress = 0;
        // The tween works in floats while the counter is an integer, so each step is rounded to
        // the nearest star and then written to the text.
        m_counterTween = Tween::To(
            this, [this] { return static_cast<float>(m_currentRewardProgress); },
            [this](float value) {
                m_currentRewardProgress = static_cast<int>(std::lround(value));
                OnUpdateRewardPercentage();
            },
            static_cast<float>(total), 1.f);
        OnUpdateRewardPercentage();
        Show(m_rewardGlowButton, false);
        // Restarted and paused at once, so the pulse rests at its start and does not play while
        // the reward is out of reach.
        if (const Ptr<TweenPlayer> pulse = m_rewardButtonAnimation) {
            pulse->Restart();
            pulse->Pause();
        }
    } else {
        if (m_rewardButton) m_rewardButton->object().SetActive(true);
        Show(m_rewardTick, true);
        if (m_rewardProgress) m_rewardProgress->setText(Fraction(total, m_totalRewardStars));
        if (m_rewardProgressSlider) m_rewardProgressSlider->SetWithoutNotify(progress);
        Show(m_rewardGlowButton, true);
        if (const Ptr<TweenPlayer> pulse = m_rewardButtonAnimation) pulse->Restart();
    }
    // Compares whole stars rather than the share, so rounding cannot matter at the goal itself.
    if (m_rewardButton) m_rewardButton->setInteractable(total >= m_totalRewardStars);
}

void MenuBonusChallenges::OnUpdateRewardPercentage() {
    if (m_rewardProgress) m_rewardProgress->setText(Fraction(m_currentRewardProgress, m_totalRewardStars));
}

void MenuBonusChallenges::OnSelectPill(int index) {
    // Refuses an index outside the list as well as an empty slot in it.
    if (index < 0 || index >= static_cast<int>(m_pills.size()) || !m_pills[static_cast<size_t>(index)]) return;
    for (const Ref<BonusChallengeMenuPill>& pill : m_pills)
        if (pill) pill->Deselect();
    m_currentPill = m_pills[static_cast<size_t>(index)];
    m_currentPill->Select();
    OnPillSelected();
    const int total = Record().GetTotalEarnedStars();
    // An earned reward is claimed straight away and the panel never opens. An unearned one falls
    // through and shows its contents in the panel, like a challenge.
    if (m_currentPill->IsReward() && m_totalRewardStars > 0 && IsAllChallengesUnlocked() &&
        total >= m_totalRewardStars) {
        RedeemReward();
        return;
    }
    if (!m_challengeInfo) return;
    // The panel starts at scale zero before it is activated, so it does not flash at full size
    // ahead of the tween.
    m_challengeInfo->transform().setLocalScale(Vec3::zero);
    m_challengeInfo->SetActive(true);
    m_panelTween = Tweens::Scale(&m_challengeInfo->transform(), 1.f, 0.35f).Ease(Ease::OutBack);
    FadeInCurtain();
}

// Selects without touching frames or opening the panel; only the panel's contents and the play
// button follow.
void MenuBonusChallenges::OnSelectPill(BonusChallengeMenuPill* pill) {
    m_currentPill = pill;
    OnPillSelected();
}

// Shared by both ways of selecting. The sku is remembered in the tracking data on every selection,
// whether or not the player goes on to start the challenge.
void MenuBonusChallenges::OnPillSelected() {
    RefreshChallengeInfo();
    if (m_playButton && m_currentPill)
        m_playButton->setInteractable(m_currentPill->GetPillState() == BonusChallengeMenuPill::PillState::Available);
    if (m_currentPill) Record().trackingData.lastChallengeSku = m_currentPill->GetSku();
}

void MenuBonusChallenges::RefreshChallengeInfo() {
    // With nothing selected, as when OnShow finds no open pill, the panel describes the pill at
    // m_lastPill. An empty list leaves the pill null and the panel unchanged.
    if (!m_currentPill && m_lastPill < static_cast<int>(m_pills.size()))
        m_currentPill = m_pills[static_cast<size_t>(m_lastPill)];
    const Ptr<BonusChallengeMenuPill> pill = m_currentPill;
    if (!pill) return;
    const int total = Record().GetTotalEarnedStars();
    // The reward uses the same panel with the challenge parts switched off and shows the overall
    // total against the goal. It returns early because it has no price, time or objective to fill
    // in.
    if (pill->IsReward()) {
        if (m_playButton) m_playButton->object().SetActive(false);
        Show(m_playText, false);
        Show(m_lockedGroup, false);
        Show(m_unlockedGroup, false);
        Show(m_rewardsContent, true);
        Show(m_dragonIconFrame, false);
        if (m_challengeTitle) m_challengeTitle->setText(Localize("TID_GEN_REWARD"));
        if (m_challengeStarsCollected) m_challengeStarsCollected->setText(Fraction(total, m_totalRewardStars));
        return;
    }
    const BonusChallengeMenuPill::ChallengeInfo& info = pill->GetChallengeInfo();
    if (m_dragonIcon && pill->GetDragonIcon()) m_dragonIcon->setSprite(pill->GetDragonIcon());
    Show(m_rewardsContent, false);
    Show(m_dragonIconFrame, true);
    if (m_challengeTitle) m_challengeTitle->setText(Localize(info.m_tidChallengeTitle));
    if (m_challengeStarsCollected)
        m_challengeStarsCollected->setText(
            Fraction(Record().GetBonusLevelEarnedStars(pill->GetSku()), info.m_totalStars));
    if (m_challengeObjective)
        m_challengeObjective->setText(Localize(info.m_tidChallengeObjective, {std::to_string(info.m_challengeGoal)}));
    // A countdown below 1 means that the challenge has no time limit, and the panel says so in
    // words instead of showing a zero.
    if (m_challengeTime) {
        m_challengeTime->setText(
            info.m_countdown < 1
                ? Localize("TID_BONUS_RACE_NO_TIME")
                : TimeUtils::FormatTime(info.m_countdown, TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 4));
    }
    if (m_priceText) m_priceText->setText(PriceTag(pill->GetCurrency(), pill->GetPrice()));
    RefreshPlayButtonImage();
    // A locked challenge swaps the price and play button for the lock and the stars still needed,
    // for example "7/10". Those are total stars, unlike the challenge's own count shown above.
    const bool locked = pill->GetPillState() == BonusChallengeMenuPill::PillState::Locked;
    if (m_playButton) m_playButton->object().SetActive(!locked);
    if (m_priceText) m_priceText->object().SetActive(!locked);
    Show(m_priceLock, locked);
    if (m_minStarsRequiredText) m_minStarsRequiredText->setText(Fraction(total, info.m_minStarsRequired));
    Show(m_lockedGroup, locked);
    Show(m_unlockedGroup, !locked);
    Show(m_playText, !locked);
}

void MenuBonusChallenges::RefreshPlayButtonImage() {
    if (!m_playImage || !m_currentPill) return;
    m_playImage->setSprite(m_currentPill->GetCurrency() == Currency::HARD ? m_spritePC : m_spriteSC);
}

void MenuBonusChallenges::OnFrame() {
    // With no departure pending, this keeps the panel's picture current and shows the message
    // after a claim. With one pending, that whole part is skipped, so the message cannot appear
    // before the player has left for the reward.
    if (m_goToScreen == MenuScreen::NONE) {
        if (m_currentPill && m_dragonIcon) {
            const bool loaded = m_currentPill->IsDragonIconLoadedCompleted() && m_currentPill->GetDragonIcon();
            // The picture may arrive after the pill was selected, so it is checked on every frame,
            // and the image stays disabled until there is one to show.
            if (loaded) m_dragonIcon->setSprite(m_currentPill->GetDragonIcon());
            m_dragonIcon->setEnabled(loaded);
        }
        // The message waits until the player is back here, not while the screen fades out.
        const Ptr<MenuSceneController> menu = Menu();
        if (menu && menu->currentScreen() == MenuScreen::BONUS_CHALLENGES &&
            std::exchange(Record().pendingVictoryPopup, false))
            LaunchVictoryPopup();
        return;
    }
    const Ptr<MenuSceneController> menu = Menu();
    // Tried again on each frame until the menu accepts a transition; m_goToScreen keeps the
    // request alive meanwhile.
    if (!menu || !menu->transitionManager() || !menu->transitionManager()->transitionAllowed()) return;
    if (User().rewardStack().empty()) return;
    ScreenData* const screen = menu->GetScreenData(MenuScreen::PENDING_REWARD);
    // The reward flow is started before the screen change, so the screen has its content when it
    // comes into view.
    if (const Ptr<PendingRewardScreen> pending =
            screen && screen->ui ? screen->ui->GetComponent<PendingRewardScreen>() : nullptr)
        pending->StartFlow(true);
    PopupManager::Clear(true);
    menu->GoToScreen(m_goToScreen, false);
    // Clears the request, or the next frame would ask for the same transition again.
    m_goToScreen = MenuScreen::NONE;
}

void MenuBonusChallenges::LaunchVictoryPopup() {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(VICTORY_POPUP);
    if (!popup) return;
    if (const Ptr<IPopupMessage> message = popup->GetComponent<IPopupMessage>()) {
        IPopupMessage::Config config;
        config.TitleTid = "TID_BONUS_CHALLENGES_TITLE";
        config.MessageTid = "TID_BONUS_RESET_MESSAGE";
        config.MessageParams = {std::string()};
        config.ButtonMode = IPopupMessage::Config::EButtonsMode::Confirm;
        message->Configure(config);
    }
}

// Checks every condition itself rather than relying on OnSelectPill, as it can also be called
// directly. A goal of 0 means that Refresh has not stored one or that none is set, and nothing is
// given.
void MenuBonusChallenges::RedeemReward() {
    const int total = Record().GetTotalEarnedStars();
    if (m_totalRewardStars == 0 || !IsAllChallengesUnlocked() || total < m_totalRewardStars) return;
    std::vector<std::string> skus = RewardSkus();
    // The claim generates the rewards in the opposite order to the preview.
    std::ranges::reverse(skus);
    if (!BossRewards::GenerateRewards(skus, DefinitionsCategory::BONUS_LEVEL_REWARDS, "bonus", false)) return;
    // Raised before the event is sent, so the number reported includes this claim.
    ++Record().trackingData.rewardUnlockCounter;
    GVTrackingManager::Instance()->Notify_BonusRewardClaimed(Record().trackingData.rewardUnlockCounter, skus);
    // The stars are spent only after the rewards were generated, so a failure above costs the
    // player nothing. A repeated call then stops at the first check, because
    // IsAllChallengesUnlocked needs a star on the last challenge.
    ConsumeStars();
    User().Save();
    BossRewards::PushRewards();
    if (!User().rewardStack().empty()) {
        // Only asks for the screen; OnFrame makes the move. The message flag sits in the user's
        // record, not in this screen, and waits there for the return.
        m_goToScreen = MenuScreen::PENDING_REWARD;
        Record().pendingVictoryPopup = true;
    }
}

void MenuBonusChallenges::ConsumeStars() {
    for (int i = CHALLENGES; i >= 1; --i) Record().SetBonusLevelEarnedStars(fmt::format("challenge{}", i), 0);
}

void MenuBonusChallenges::Purchase() {
    // Guards against a locked pill even though the play button is hidden and not interactable for
    // one.
    if (!m_currentPill || m_currentPill->GetPillState() == BonusChallengeMenuPill::PillState::Locked) return;
    Purchase(m_currentPill->GetCurrency(), m_currentPill->GetPrice(), m_currentPill->GetSku());
}

void MenuBonusChallenges::Purchase(Currency currency, int cost, const std::string& challengeSku) {
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("CHALLENGES");
    // The listener is added before Begin, so a flow that finishes at once still finds it. The sku
    // is captured by value because the callback may run after this function has returned.
    flow->OnSuccess.Add({this, [this, challengeSku](ResourcesFlow&) {
                             PersistenceFacade::instance()->Save_Request();
                             LoadBonusLevel(challengeSku);
                         }});
    flow->Begin(cost, currency, EEconomyGroup::BONUS_LEVEL_CHALLENGES, {}, true);
}

// Leaves the menu for the level. A missing definition does not stop the start: the dragon sku
// stored earlier stays in place and the tracked type is empty.
void MenuBonusChallenges::LoadBonusLevel(const std::string& challengeSku) {
    SceneController::SetMode(SceneMode::BONUS);
    GVLiveDataManager::instance()->RemoveMods();
    std::string challengeType;
    if (const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(challengeSku + "_config")) {
        User().bonusLevelDragonSku = def->Get("dragonSku");
        challengeType = def->Get("challengeType");
    }
    // Counted before the tracking call at the end, which reads the counter back, so the event's
    // number includes this start.
    Record().IncreaseBonusLevelUnlockCounter(challengeSku);
    LoadingScreen::Toggle(true, false, false);
    FlowManager::GoToBonus(challengeSku);
    GVTrackingManager::Instance()->Notify_BonusGameStart(challengeSku, challengeType,
                                                         Record().GetBonusLevelUnlockCounter(challengeSku));
}

void MenuBonusChallenges::FadeInCurtain() {
    // Set even when there is no curtain, since FadeOutCurtain uses this flag to decide whether
    // there is anything to close.
    m_challengeInfoOpened = true;
    if (!m_challengeInfoCurtain) return;
    // A fade-out still running from a quick close would, on completing, switch off the curtain
    // that is being opened here.
    m_curtainTween.Kill();
    m_challengeInfoCurtain->setAlpha(0.f);
    m_challengeInfoCurtain->object().SetActive(true);
    m_curtainTween = Tweens::Fade(m_challengeInfoCurtain, 1.f, 0.75f);
}

void MenuBonusChallenges::FadeOutCurtain() {
    // A second call while closed does nothing, so the sound is not repeated.
    if (!m_challengeInfoOpened) return;
    AudioController::Play("gv_popup_close");
    m_challengeInfoOpened = false;
    if (m_challengeInfoCurtain) {
        m_curtainTween = Tweens::Fade(m_challengeInfoCurtain, 0.f, 0.5f)
                             .OnComplete({this, [this] {
                                              // Tested again on completion, because the curtain
                                              // may be gone by the time the half second is over.
                                              if (m_challengeInfoCurtain)
                                                  m_challengeInfoCurtain->object().SetActive(false);
                                          }});
    }
    if (m_challengeInfo) {
        m_panelTween = Tweens::Scale(&m_challengeInfo->transform(), 0.f, 0.5f)
                           .Ease(Ease::InBack)
                           .OnComplete({this, [this] { Show(m_challengeInfo, false); }});
    }
}

void MenuBonusChallenges::CloseChallengeInfo() {
    FadeOutCurtain();
    // Hides the panel at once, so only the curtain is seen fading. It also covers a panel that is
    // active while m_challengeInfoOpened is false.
    Show(m_challengeInfo, false);
}

void MenuBonusChallenges::OnBackButton() {
    // Undoes the mode that LoadBonusLevel sets, so the play screen does not start from the bonus
    // mode.
    SceneController::SetMode(SceneMode::DEFAULT);
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::UNDEFINED);
    if (m_challengeInfoOpened) CloseChallengeInfo();
    if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToScreen(MenuScreen::PLAY);
}

void MenuBonusChallenges::OnRewardInfoButton() {
    PopupManager::OpenPopupInstant(PopupInfoRewardsBonus::PATH);
}

void MenuBonusChallenges::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED) return;
    // Texts are localized when they are set, so a new language needs them written again. Refresh
    // also rebuilds the thumbnails and runs the star counter up anew.
    RefreshChallengeInfo();
    Refresh();
}

// The menu button.

void MenuBonusButton::OnCreate() {
    const std::vector<Definition> configs =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::BONUS_FEATURE_CONFIG);
    // Only the first entry of the category is used. With none, configDef stays empty, Refresh
    // hides the button and OnClick shows the teaser.
    if (!configs.empty()) configDef = configs.front();
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuBonusButton::OnDragonAcquired});
    m_bonusUINotification = GetComponent<MenuDragonBonusUINotification>();
}

void MenuBonusButton::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuBonusButton::OnDragonAcquired});
}

// The feature must be enabled, and then either enough runs or a high enough dragon opens the
// button. With the fallback values, 2 runs and a dragon of tier 4 are enough, and so are 6 runs
// with a small one. Without any dragon the tier is -1, below every real tier.
void MenuBonusButton::Refresh() {
    bool shown = false;
    if (configDef && configDef->GetAsBool("enabled")) {
        const Shared<IDragonData> biggest = DragonManager::biggestOwnedDragon();
        const int tier = biggest ? static_cast<int>(biggest->tier()) : -1;
        shown = User().gamesPlayed() >= configDef->GetAsInt("unlockPopupRun", 6) ||
                tier >= configDef->GetAsInt("unlockTier", 4);
    }
    if (m_animatorTarget) {
        m_animatorTarget->Set(shown, shown);
    } else {
        object().SetActive(shown);
    }
    // Said on the title, where the button stands, and not over the screen of the run or the dragon that opened it.
    const Ptr<MenuSceneController> menu = Menu();
    if (shown && menu && menu->currentScreen() == MenuScreen::PLAY &&
        !User().IsTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_BUTTON_NEW) &&
        !Prefs::GetBoolPlayer(UNLOCKED_TOLD_KEY)) {
        Prefs::SetBoolPlayer(UNLOCKED_TOLD_KEY, true);
        PopupManager::EnqueuePopup(UNLOCKED_POPUP);
    }
}

void MenuBonusButton::OnClick() {
    // Completed before the badge refreshes, since HasSomethingNew reads this very step; in the
    // other order the badge would stay until its next refresh. It also keeps Refresh from queuing
    // the popup about the new button.
    User().SetTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_BUTTON_NEW);
    if (m_bonusUINotification) m_bonusUINotification->Refresh();
    const std::string type = configDef ? configDef->Get("type") : std::string();
    // A missing type counts as a teaser, so an incomplete configuration never leads into the
    // challenges.
    if (type.empty() || Strings::EqualsIgnoringCase(type, "teaser")) {
        PopupManager::OpenPopupInstant(TEASER_POPUP);
        return;
    }
    const Shared<Downloadables::Handle> handle = GVAddressablesManager::Instance()->GetHandleForAllDownloadables();
    const Ptr<MenuSceneController> menu = Menu();
    // No handle means nothing to wait for, so the screen opens. A handle that is not available yet
    // leads to the download popup below instead.
    if (!handle || handle->IsAvailable()) {
        if (menu) menu->GoToScreen(MenuScreen::BONUS_CHALLENGES);
        GVTrackingManager::Instance()->Notify_BonusEnter();
        // The explanation opens once for each player, on the first real entry. A teaser or a
        // pending download does not use it up.
        if (!User().IsTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_MENU_FIRST_TIME)) {
            User().SetTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_MENU_FIRST_TIME);
            PopupManager::OpenPopupInstant(INFO_POPUP);
        }
        return;
    }
    if (const Ptr<AssetsDownloadFlow> flow = menu && menu->hud() ? menu->hud()->assetsDownloadFlow() : nullptr) {
        flow->InitWithHandle(handle);
        flow->OpenPopupByState(AssetsDownloadFlow::PopupType::ANY,
                               AssetsDownloadFlow::Context::PLAYER_CLICKS_ON_COUNCIL, false);
    }
}

// Its badge.

void MenuDragonBonusUINotification::OnStart() {
    if (m_notification) m_notification->Hide(false);
    if (const Definition feature = Feature()) {
        m_isEnabled = feature->GetAsBool("enabled");
        m_unlockTeaserRun = feature->GetAsInt("unlockPopupRun", 6);
        m_unlockTier = feature->GetAsInt("unlockTier", 1);
    }
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>(
        {this, &MenuDragonBonusUINotification::OnDragonSelected});
    Refresh();
}

void MenuDragonBonusUINotification::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>(
        {this, &MenuDragonBonusUINotification::OnDragonSelected});
}

// Hides the badge without animation and decides again a quarter of a second later.
void MenuDragonBonusUINotification::OnEnable() {
    if (m_notification) m_notification->Hide(false);
    CallAfter("Refresh", 0.25f, {this, &MenuDragonBonusUINotification::Refresh});
}

bool MenuDragonBonusUINotification::HasSomethingNew() const {
    return !User().IsTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_BUTTON_NEW);
}

// Unlike the button, which needs either runs or tier, the badge needs both, and the second run's
// tutorial step as well. Even then it shows only until the button is first tapped.
void MenuDragonBonusUINotification::Refresh() {
    if (!m_notification) return;
    // A disabled feature or a button that cannot be tapped hides the badge at once; the cases
    // below use the default way of hiding.
    if (!m_isEnabled || (m_targetButton && !m_targetButton->interactable())) return m_notification->Hide(false);
    if (User().IsTutorialStepCompleted(TutorialStep::SECOND_RUN) && User().gamesPlayed() >= m_unlockTeaserRun) {
        const Shared<IDragonData> biggest = DragonManager::biggestOwnedDragon();
        const int tier = biggest ? static_cast<int>(biggest->tier()) : -1;
        if (tier < m_unlockTier) return m_notification->Hide();
        return HasSomethingNew() ? m_notification->Show() : m_notification->Hide();
    }
    m_notification->Hide();
}

// The reward's information.

void PopupInfoRewardsBonus::OnCreate() {
    // Removes what the layout holds in both containers before the real thumbnails go in.
    for (const Ref<Transform>& container : {m_rewardsContainer1, m_rewardsContainer2})
        if (container)
            for (SceneObject* child : container->object().children()) child->Destroy();
    Initialize();
}

// Fills both reward groups whatever the player owns; OnEnable picks the one to show. Without the
// feature definition the total stays 0, which OnEnable takes as a sign to try again.
void PopupInfoRewardsBonus::Initialize() {
    const Definition feature = Feature();
    if (!feature) return;
    m_totalRewardTokens = feature->GetAsInt("totalRewardTokens");
    const auto fill = [&](std::string_view property, const Ref<Transform>& container) {
        const std::vector<std::string> skus = Strings::Split(feature->Get(property), ';');
        if (!container || !m_rewardsSettings || !m_rewardPreviewTemplate) return;
        // The generated list is shared and is read back by a call without arguments, so each group
        // must be populated before the next one is generated.
        if (BossRewards::GenerateRewards(skus, DefinitionsCategory::BONUS_LEVEL_REWARDS, "bonus", true))
            RewardThumbnails::Populate(*container, BossRewards::GetGeneratedRewardList(), *m_rewardsSettings,
                                       *m_rewardPreviewTemplate);
    };
    fill("petRewards", m_rewardsContainer1);
    fill("altRewards", m_rewardsContainer2);
}

void PopupInfoRewardsBonus::OnEnable() {
    // Makes up for definitions that were not there at creation, so the text does not show a goal
    // of 0 once they have come.
    if (m_totalRewardTokens == 0) Initialize();
    const std::string text = Localize(
        "TID_BONUS_INFO_REWARD", {std::to_string(Record().GetTotalEarnedStars()), std::to_string(m_totalRewardTokens)});
    for (const Ref<Text>& counter : m_rewardCounterText)
        if (counter) counter->setText(text);
    // The same pet test as in MenuBonusChallenges::RewardSkus, so the popup shows the group that a
    // claim would give. Change both together.
    const bool ownsPet =
        User().petCollection() && User().petCollection()->IsPetUnlocked(MenuBonusChallenges::ALT_REWARD_PET);
    Show(m_rewardGroup2, ownsPet);
    Show(m_rewardGroup1, !ownsPet);
}

}  // namespace game
