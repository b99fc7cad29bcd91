/*
 * Plays the parts of the results that show the score, the coins, the chests and egg, and the
 * completed missions, with small intro and pause steps beside them. DoInit reads the run and
 * prepares the widgets, DoLaunch sets the opening values, handlers such as OnCoinsTransfer or
 * CheckMission then count rewards up while the sequence plays, and OnSkip brings the counters
 * straight to the totals. The steps share the running balances held by the controller: a step
 * raises a total first and then points its counter at it, so the next step starts from the figure
 * the last one left. Among these steps only RewardAgain pays the profile directly; the others
 * change what the controller holds and the screen shows. The missions step needs DoInit before
 * MustBeDisplayed, because the answer depends on the pills counted there.
 */
#include "game/results/ResultsSteps.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/analytics/ads/EAdPurpose.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/videochests/CNResultsStepRerwardAdsDouble.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/rewards/missions/UserMissions.h"
#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/share/ShareScreenHighScore.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/results/ResultsSceneController.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/motion/TweenSequence.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/NumberTextAnimator.h"

namespace game {

// These lists give the reflection layer the fields and handlers by their exact identifiers, so a
// member renamed in a class has to be renamed here as well.
DESCRIBE(ResultsScreenStepIntro, LaunchDragonAnim)
DESCRIBE(ResultsScreenStepScore, m_scoreText, m_highScoreText, m_newHighScoreAnim, OnShowNewHighScore,
         OnPauseIfHighScore, DoSummary, OnShareButton)
DESCRIBE(ResultsScreenStepRewards, m_coinsText, m_coinsBonusAnimation, m_survivalBonusText, m_coinsSpawnPoint,
         m_coinsCounter, m_pcCounter, m_adButtonsRoot, m_adButtonText, m_adButtonIcon, OnCheckPause, OnCoinsTransfer,
         OnDoSummary, OnDoSpecialDragonsSummary, OnContinueButton, OnAdRewardMultiplyButton, ContinueSequence,
         RewardAgain)
DESCRIBE(ResultsScreenStepPause, m_coinsCounter, m_pcCounter)
DESCRIBE(ResultsScreenStepCollectibles, m_chestsSFX, m_coinsCounter, m_pcCounter, OnChestRewardCheck, OnEggRewardCheck,
         DoSummary, HideRewards)
DESCRIBE(ResultsScreenMissionPill, m_animator, m_missionIcon, m_missionText, m_rewardText, m_targetZone,
         m_targetZoneText)
DESCRIBE(ResultsScreenStepMissions, m_pills, m_rewardCoinsSFX, m_rewardGoldenFragmentsSFX, m_coinsCounter, m_pcCounter,
         CheckMission, DoSummary)

namespace {

constexpr float DOUBLE_OFFER_DELAY = 1.1f;  // real seconds into the coins' step
constexpr int GUIDE_CHEST_SLOT = 4;         // the guide speaks once this many chest slots are out

// Dereferences the current user without a test, so a user must be set before any step that calls
// this runs.
UserProfile& User() {
    return *UsersManager::currentUser();
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// The value is the whole balance and not the amount added. A step whose counter is not wired up
// simply shows nothing, which lets callers skip the null test.
void SetCounter(NumberTextAnimator* counter, int64_t value, bool animate) {
    if (counter) counter->SetValue(value, animate);
}

/// The canvas that a step's trails fly under.
Transform* CanvasOf(const Component& step) {
    // Without a canvas among the parents the result is null, and FlyCoins passes that on as the
    // trail's parent.
    const Ptr<Canvas> canvas = step.GetComponentInParents<Canvas>();
    return canvas ? &canvas->transform() : nullptr;
}

Ptr<ParticlesTrailFX> FlyCoins(const Component& step, const Transform& from, NumberTextAnimator& counter) {
    // Both ends are moved by the same -0.5 along z, so the path keeps its direction and length.
    const Vec3 lift{0.f, 0.f, -0.5f};
    const Ptr<ParticlesTrailFX> trail = ParticlesTrailFX::LoadAndLaunch(
        ParticlesTrailFX::COINS, CanvasOf(step), from.position() + lift, counter.transform().position() + lift);
    // The trail is given half of the counter's duration, so a counter that runs for 1 second gets
    // a trail of 0.5 seconds and the coins are in while the number is still climbing. The trail
    // may be null, and callers must allow for that.
    if (trail) trail->setTotalDuration(counter.duration() * 0.5f);
    return trail;
}

}  // namespace

// Intro

void ResultsScreenStepIntro::LaunchDragonAnim() {
    if (controller().scene()) controller().scene()->LaunchDragonAnim();
}

// Score

void ResultsScreenStepScore::DoLaunch() {
    if (m_scoreText) m_scoreText->SetValue(0, controller().score());
    // A record decides three things below: the old high score is hidden, skipping is turned off,
    // and the sequence will later stop in OnPauseIfHighScore.
    const bool record = controller().isHighScore();
    if (m_highScoreText) {
        m_highScoreText->object().SetActive(!record);
        // The text's own tid is reused and only its parameter is filled in, so the wording stays
        // whatever the text was set up with.
        if (!record)
            m_highScoreText->Localize(m_highScoreText->tid(), {StringUtils::FormatNumber(controller().highScore())});
    }
    // Hidden at launch even for a record, because OnShowNewHighScore is the moment that reveals it
    // and starts its animation.
    if (m_newHighScoreAnim) m_newHighScoreAnim->object().SetActive(false);
    m_skipAllowed = !record;
}

// A run without a record gets its tap prompt here. With a record the prompt waits for
// OnPauseIfHighScore, so the celebration plays first and the two handlers do not both show it for
// the same run.
void ResultsScreenStepScore::OnShowNewHighScore() {
    if (!controller().isHighScore()) return ShowTapToContinue(true);
    if (!m_newHighScoreAnim) return;
    m_newHighScoreAnim->object().SetActive(true);
    m_newHighScoreAnim->Launch();
}

// Does nothing for an ordinary run, whose sequence plays on. For a record the sequence is halted
// before the prompt appears, so the screen holds until the player continues.
void ResultsScreenStepScore::OnPauseIfHighScore() {
    if (!controller().isHighScore()) return;
    PauseSequence();
    ShowTapToContinue(true);
}

void ResultsScreenStepScore::DoSummary() {
    if (controller().summary()) controller().summary()->ShowScore(controller().score());
}

void ResultsScreenStepScore::OnShareButton() {
    // The cast gives null both when no screen is registered under this name and when it is of
    // another type, and in either case the button does nothing.
    const Ptr<ShareScreenHighScore> screen =
        dynamic_cast<ShareScreenHighScore*>(ShareScreensManager::GetShareScreen("high_score").get());
    if (!screen) return;
    // The score, camera and dragon have to be handed over before TakePicture, since they are what
    // the picture is made from.
    screen->Init("high_score", SceneController::GetMainCameraForCurrentScene().get(), controller().score(),
                 DragonManager::CurrentDragonConsideringTournament());
    screen->TakePicture(IShareScreen::CaptureMode::RENDER_TEXTURE);
}

// The time is put in the bar without animation before the base class brings the summary up, so it
// is already in place when the bar appears.
void ResultsScreenStepScore::ShowSummary() {
    if (controller().summary()) controller().summary()->ShowTime(controller().time(), false);
    ResultsScreenSequenceStep::ShowSummary();
}

// Rewards

void ResultsScreenStepRewards::DoInit() {
    // The offer's figures are fixed here, before launch, and the button label, the summary and
    // ApplyMultiplierAndContinue all reuse them, so the amount promised is the amount added.
    const RewardAdModifierSettings& settings = RewardManager::rewardAdModifierSettings();
    m_totalCoinsReward = controller().coins() + controller().survivalBonus();
    m_adCoinsMultiplier = settings.watchAdCoinsMultiplier();
    // The product is rounded up in the player's favour, and the extra is what lies above the plain
    // reward. With 101 coins and a multiplier of 1.5 the product is 151.5, which becomes 152, so
    // the extra is 51.
    const float multiplied = std::ceil(m_adCoinsMultiplier * static_cast<float>(m_totalCoinsReward));
    m_adExtraCoins = static_cast<int64_t>(multiplied - static_cast<float>(m_totalCoinsReward));
    m_spamPreventer = false;
    m_modifierApplied = false;
    m_continued = false;
    // A multiplier of 1 or less, or a run that brought nothing, leaves no positive extra, and then
    // the offer is off even if the settings enable it.
    m_adModifierEnabled = m_adExtraCoins > 0 && settings.isEnabled();
    // Needs both the setting and an active remove-ads feature. When true, the multiplier is
    // applied without an ad and the ad icon on the button is hidden.
    m_removeAdsActive = settings.freeForVip() && User().removeAds() && User().removeAds()->IsActive();
    // While the offer stands a tap must not skip past it, as the player still has to choose.
    m_skipAllowed = !m_adModifierEnabled;
    if (m_adButtonsRoot) m_adButtonsRoot->SetActive(m_adModifierEnabled);
    if (m_adButtonIcon) m_adButtonIcon->SetActive(!m_removeAdsActive);
}

void ResultsScreenStepRewards::DoLaunch() {
    // This edition doubles the coins with a panel of its own, never with the multiplier's button.
    if (m_adButtonsRoot)
        if (const Ptr<SceneObject> doubling = m_adButtonsRoot->FindDescendant("ButtonDoubleAd"))
            doubling->SetActive(false);
    // The China edition offers to double them for an ad, where the channel shows ads, and only when there is something
    // to double: an ad watched for a run that brought no coins would pay nothing.
    const int64_t reward = controller().coins() + controller().survivalBonus();
    if (PlatformChannelSDKManager::isNeedAD && reward > 0) StartRoutine(PauseSeqenceBeforeItsDone());
    // The counters get the old balances before the total is raised on purpose. With 1000 coins and
    // a reward of 120 the counter starts at 1000 while the controller already holds 1120, and
    // OnCoinsTransfer later counts up to that. Swapping the order would show the end value at once
    // and leave nothing to count.
    SetCounter(m_coinsCounter, controller().totalCoins(), false);
    SetCounter(m_pcCounter, controller().totalPc(), false);
    controller().setTotalCoins(controller().totalCoins() + reward);
    if (m_coinsText) m_coinsText->SetValue(reward, true);
    if (m_survivalBonusText)
        m_survivalBonusText->Localize(m_survivalBonusText->tid(),
                                      {StringUtils::FormatNumber(controller().survivalBonus())});
    if (m_adModifierEnabled && m_adButtonText) m_adButtonText->setText(AdButtonLabel());
}

// Picks the label by the format named in the settings' definition. For a reward of 101 with an
// extra of 51, "extra_coins" gives +51 and "total_coins" gives 152, each with the coin icon; the
// two "_text" formats put the same numbers, without the plus sign, into a localized sentence in
// capitals. A missing definition or an unknown format gives an empty label.
std::string ResultsScreenStepRewards::AdButtonLabel() const {
    const Definition& settings = RewardManager::rewardAdModifierSettings().settingsDef();
    const std::string format = settings ? settings->Get("multiplierFormatting") : std::string();
    const auto coins = [](std::string_view text) {
        return UIConstants::GetIconString(text, UIConstants::IconType::COINS, UIConstants::IconAlignment::LEFT);
    };
    const auto upper = [](std::string text) {
        // The parameter is unsigned because std::toupper is undefined for negative values, which a
        // plain char can hold for bytes outside ASCII.
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return text;
    };
    if (format == "multiplier")
        return coins("x" + StringUtils::FormatNumber(static_cast<double>(m_adCoinsMultiplier), 2));
    if (format == "percentage") return coins(StringUtils::MultiplierToPercentageIncrease(m_adCoinsMultiplier, true));
    if (format == "extra_coins")
        return coins((m_adExtraCoins >= 0 ? "+" : "") + StringUtils::FormatNumber(m_adExtraCoins));
    if (format == "total_coins") return coins(StringUtils::FormatNumber(m_totalCoinsReward + m_adExtraCoins));
    if (format == "extra_coins_text")
        return upper(Localized("TID_REWARD_BONUS_1", {coins(StringUtils::FormatNumber(m_adExtraCoins))}));
    if (format == "total_coins_text")
        return upper(
            Localized("TID_REWARD_BONUS_2", {coins(StringUtils::FormatNumber(m_totalCoinsReward + m_adExtraCoins))}));
    return {};
}

// The time is set here too, so the bar does not depend on the score step having been shown
// earlier.
void ResultsScreenStepRewards::ShowSummary() {
    if (controller().summary()) controller().summary()->ShowTime(controller().time(), false);
    ResultsScreenSequenceStep::ShowSummary();
}

void ResultsScreenStepRewards::OnCheckPause() {
    // A player who has already turned the offer down by continuing is not kept waiting for an answer given.
    if (m_adModifierEnabled && !m_modifierApplied && !m_continued) PauseSequence();
}

// The flag is left set after the first tap, so later taps do nothing and the multiply button is
// closed as well. While an ad is running the flag is already set, and this button is ignored until
// the callback reports.
void ResultsScreenStepRewards::OnContinueButton() {
    if (std::exchange(m_spamPreventer, true)) return;
    m_continued = true;
    PlaySequence();
}

// The flag is raised before the ad is launched, so a second tap cannot start another one and the
// continue button cannot end the step while the answer is awaited. With ads removed there is
// nothing to wait for, and the bonus is applied straight away.
void ResultsScreenStepRewards::OnAdRewardMultiplyButton() {
    if (m_spamPreventer || m_modifierApplied) return;
    if (m_removeAdsActive) return ApplyMultiplierAndContinue();
    m_spamPreventer = true;
    PopupAdBlocker::LaunchAd(true, EAdPurpose::RUN_REWARD_MULTIPLIER,
                             {this, &ResultsScreenStepRewards::OnAdRewardCallback});
}

void ResultsScreenStepRewards::OnAdRewardCallback(bool success) {
    if (success) return ApplyMultiplierAndContinue();
    // After a failed or abandoned ad both buttons work again, and the sequence stays as it was so
    // the player can retry or continue.
    m_spamPreventer = false;
}

void ResultsScreenStepRewards::ApplyMultiplierAndContinue() {
    // The exchange makes the bonus a one-time matter: a second call returns before the total is
    // raised again.
    if (std::exchange(m_modifierApplied, true)) return;
    // The extra is stored on its own besides being added to the total, which keeps the plain
    // reward and the bonus apart for readers of the controller.
    controller().setMultipliedCoinsExtra(m_adExtraCoins);
    controller().setTotalCoins(controller().totalCoins() + m_adExtraCoins);
    if (m_coinsText) m_coinsText->SetValue(m_totalCoinsReward + m_adExtraCoins, true);
    if (m_coinsBonusAnimation) m_coinsBonusAnimation->Launch();
    // Resumes the sequence that OnCheckPause may have halted. If the bonus came before that point,
    // OnCheckPause sees m_modifierApplied and does not halt at all.
    PlaySequence();
}

// Halts the sequence part of the way through and lays the doubling panel over the step. The
// sequence then stands still until ContinueSequence is called.
Routine ResultsScreenStepRewards::PauseSeqenceBeforeItsDone() {
    co_await RealSeconds(DOUBLE_OFFER_DELAY);
    // The player may have skipped during the wait, and the offer is then dropped so that it does
    // not halt a step already on its way out.
    if (m_skipped) co_return;
    PauseSequence();
    // Taps must not skip the step underneath while the panel is up; ContinueSequence puts the
    // permission back.
    m_skipAllowed = false;
    const Ptr<SceneObject> source = Resources::LoadTemplate(CNResultsStepRerwardAdsDouble::PATH);
    if (!source) {
        // With no panel there would be nobody to resume the sequence, so it is released here and
        // the results can go on.
        ContinueSequence();
        co_return;
    }
    const Ptr<SceneObject> overlay = source->Instantiate(&object(), Keep::Local);
    overlay->setName("ad");
    overlay->transform().setLocalScale(Vec3::one);
    if (const Ptr<CNResultsStepRerwardAdsDouble> offer = overlay->GetComponent<CNResultsStepRerwardAdsDouble>())
        offer->setHost(this);
}

// Tests the component and then the tween it holds before asking for its state, so a step with no
// sequence, or one not built yet, counts as not playing.
bool ResultsScreenStepRewards::sequencePlaying() const {
    return m_sequence && m_sequence->sequence() && m_sequence->sequence().playing();
}

void ResultsScreenStepRewards::ContinueSequence() {
    // Works out the permission by the same rule as DoInit and does not just set it to true,
    // because a multiplier offer that is still enabled must remain unskippable.
    m_skipAllowed = !m_adModifierEnabled;
    PlaySequence();
}

// Gives the run's reward a second time. The first portion went into the controller's total in
// DoLaunch, so only one more is added: for 100 coins and a survival bonus of 20, the total and the
// profile each gain 120, and the step's text counts to 240. A negative sum is raised to 0, so a
// call cannot take coins away.
void ResultsScreenStepRewards::RewardAgain() {
    const int64_t amount = std::max<int64_t>(controller().coins() + controller().survivalBonus(), 0);
    controller().setTotalCoins(controller().totalCoins() + amount);
    SetCounter(m_coinsCounter, controller().totalCoins(), true);
    if (m_coinsText) m_coinsText->SetValue(2 * amount, true);
    if (m_survivalBonusText)
        m_survivalBonusText->Localize(m_survivalBonusText->tid(),
                                      {StringUtils::FormatNumber(2 * controller().survivalBonus())});
    User().EarnCurrency(Currency::SOFT, amount, false, EEconomyGroup::REWARD_AD);
}

// The counter is updated before the early return, so the balance is right even when the player has
// skipped or there is no point for the trail to start from. The trail is remembered so that OnSkip
// can remove it.
void ResultsScreenStepRewards::OnCoinsTransfer() {
    SetCounter(m_coinsCounter, controller().totalCoins(), true);
    if (m_skipped || !m_coinsSpawnPoint || !m_coinsCounter) return;
    m_coinsFX = FlyCoins(*this, *m_coinsSpawnPoint, *m_coinsCounter).get();
}

void ResultsScreenStepRewards::OnDoSummary() {
    if (!controller().summary()) return;
    // For a reward of 101 and an extra of 51 the bar shows 152 with the bonus mark once the
    // multiplier is applied, and 101 without it otherwise.
    const int64_t shown = m_totalCoinsReward + (m_modifierApplied ? m_adExtraCoins : 0);
    controller().summary()->ShowCoins(shown, m_modifierApplied);
}

// Has the collectibles step write its counts into the bar from here, which covers a flow where
// that step is not shown itself. An empty slot in the controller's table is passed over.
void ResultsScreenStepRewards::OnDoSpecialDragonsSummary() {
    if (const Ptr<ResultsScreenStep> step = controller().GetStep(ResultsStep::COLLECTIBLES))
        if (auto* collectibles = dynamic_cast<ResultsScreenStepCollectibles*>(step.get())) collectibles->DoSummary();
}

// Ends the count at once and removes the trail in flight. The reference is cleared afterwards so
// that a second call finds nothing to destroy.
void ResultsScreenStepRewards::OnSkip() {
    SetCounter(m_coinsCounter, controller().totalCoins(), false);
    if (m_coinsFX) m_coinsFX->object().Destroy();
    m_coinsFX = nullptr;
}

// Pause

void ResultsScreenStepPause::DoLaunch() {
    SetCounter(m_coinsCounter, controller().totalCoins(), false);
    SetCounter(m_pcCounter, controller().totalPc(), false);
}

// Collectibles

bool ResultsScreenStepCollectibles::MustBeDisplayed() {
    // The guide's last word is over the chests: the third guided run shows them also when a run cut off before it went
    // uncounted.
    return User().gamesPlayed() >= GameSettings::ENABLE_CHESTS_AT_RUN() ||
           CNTutorialManager::SharedInstance().currentStep() == CNTutorialStep::CNTUTORIAL_MAP_CLOSE;
}

void ResultsScreenStepCollectibles::DoInit() {
    m_chestSlots.clear();
    if (controller().scene())
        for (const Ref<ResultsSceneChestSlot>& slot : controller().scene()->chestSlots()) m_chestSlots.push_back(slot);
    // The counts must be zero before InitChests runs, as it adds to them chest by chest.
    m_collectedChests = m_pendingRewardChests = m_checkedChests = 0;
    InitChests();
    // The egg's place stays hidden for every run at first; OnEggRewardCheck shows it only if the
    // egg was found.
    if (controller().scene() && controller().scene()->eggSlot())
        controller().scene()->eggSlot()->object().SetActive(false);
}

void ResultsScreenStepCollectibles::InitChests() {
    std::vector<std::shared_ptr<Chest>> chests;
    // Works on a list of its own, so the made-up chests of the test modes replace entries here and
    // leave the manager's list untouched.
    for (const auto& chest : ChestManager::sortedChests()) chests.push_back(chest);
    using Mode = CPResultsScreenTest::ChestTestMode;
    const Mode mode = CPResultsScreenTest::chestsMode();
    if (mode == Mode::NONE) {
        for (const auto& chest : chests) {
            if (chest->state() == ChestState::PENDING_REWARD) ++m_pendingRewardChests;
            if (chest->state() == ChestState::COLLECTED) ++m_collectedChests;
        }
    } else {
        // Outside RANDOM, the enumerator's value less one is the number of chests that wait for a
        // reward, so a value of 3 means 2 chests.
        m_pendingRewardChests = mode == Mode::RANDOM ? Random::Range(0, 5) : static_cast<int>(mode) - 1;
        m_collectedChests = ChestManager::collectedChests();
        // The pending chests take precedence when the two counts exceed a day's worth. If a day
        // had 5 chests, with 3 collected and 4 pending, collected would drop to 1 and places 1 to
        // 4 would be made pending.
        if (m_collectedChests + m_pendingRewardChests > ChestManager::NUM_DAILY_CHESTS)
            m_collectedChests = ChestManager::NUM_DAILY_CHESTS - m_pendingRewardChests;
        for (int i = m_collectedChests; i < static_cast<int>(chests.size()); ++i) {
            auto made = std::make_shared<Chest>();
            made->ChangeState(i < m_collectedChests + m_pendingRewardChests ? ChestState::PENDING_REWARD
                                                                            : ChestState::NOT_COLLECTED);
            chests[i] = made;
        }
    }
    if (chests.empty()) return;
    for (int i = 0; i < static_cast<int>(m_chestSlots.size()) && i < static_cast<int>(chests.size()); ++i) {
        ResultsSceneChestSlot* slot = m_chestSlots[i].get();
        if (!slot) continue;
        // Slots are counted from 0 but reward data is asked for from 1, so the first slot gets the
        // reward numbered 1.
        slot->InitFromChest(chests[i], ChestManager::GetRewardData(i + 1));
        if (chests[i]->state() == ChestState::PENDING_REWARD) m_rewardedSlots.emplace_back(slot);
        // Chests collected in earlier runs are visible from the start. Those with a pending reward
        // stay hidden until OnChestRewardCheck reaches them.
        slot->object().SetActive(chests[i]->state() == ChestState::COLLECTED);
    }
    // The checks start after the chests already collected, which relies on the sorted list putting
    // those first.
    m_checkedChests = m_collectedChests;
    // The chests still to land sound one after the other, in the order of the step's sounds.
    for (int i = m_checkedChests; i < static_cast<int>(m_chestSlots.size()); ++i) {
        // With 2 chests collected earlier, slot 2 takes sound 0 and slot 3 takes sound 1. Slots
        // beyond the end of the sound list are left as they are.
        const int sound = i - m_collectedChests;
        const Ptr<ChestViewController> view = m_chestSlots[i] ? m_chestSlots[i]->chestView() : nullptr;
        if (view && sound < static_cast<int>(m_chestsSFX.size())) view->setResultsSFX(m_chestsSFX[sound]);
    }
}

void ResultsScreenStepCollectibles::SetCounters() {
    SetCounter(m_coinsCounter, controller().totalCoins(), false);
    SetCounter(m_pcCounter, controller().totalPc(), false);
}

void ResultsScreenStepCollectibles::DoLaunch() {
    SetCounters();
}

void ResultsScreenStepCollectibles::OnSkip() {
    SetCounters();
}

// Handles one slot per call, with m_checkedChests as the cursor, so the sequence has to call it
// once for every chest that is to land. The reward goes into the controller's total before the
// counter is animated to it.
void ResultsScreenStepCollectibles::OnChestRewardCheck() {
    // Every slot may have stood from the start, the day's chests all found in earlier runs: the guide speaks all the
    // same.
    if (m_checkedChests >= static_cast<int>(m_chestSlots.size())) return ShowGuideOnChests();
    ResultsSceneChestSlot* slot = m_chestSlots[m_checkedChests].get();
    const bool rewarded = std::ranges::find(m_rewardedSlots, Ref<ResultsSceneChestSlot>(slot)) != m_rewardedSlots.end();
    if (slot && rewarded && slot->rewardData()) {
        const Chest::RewardData& reward = *slot->rewardData();
        switch (reward.type) {
            case Chest::RewardType::PC:
                controller().setTotalPc(controller().totalPc() + reward.amount);
                SetCounter(m_pcCounter, controller().totalPc(), true);
                break;
            case Chest::RewardType::SC:
                controller().setTotalCoins(controller().totalCoins() + reward.amount);
                SetCounter(m_coinsCounter, controller().totalCoins(), true);
                break;
            default: break;
        }
        // A paid chest moves from pending to collected whatever its reward type, so DoSummary
        // reports the new count. From 2 collected and 3 pending, three checks lead to 5 and 0.
        ++m_collectedChests;
        --m_pendingRewardChests;
    }
    // The slot is shown and animated even when it carries no reward, so the rest of the row still
    // comes out one by one.
    if (slot) {
        slot->object().SetActive(true);
        slot->LaunchResultsAnim(true);
    }
    // The cursor moves before the guide is asked, since ShowGuideOnChests counts the slot just
    // shown. With 2 chests out from the start, the second check brings it to 4 and the guide may
    // speak.
    ++m_checkedChests;
    ShowGuideOnChests();
}

void ResultsScreenStepCollectibles::ShowGuideOnChests() {
    // The guide's last word, on the chests, once most of the row is out.
    if (m_checkedChests >= GUIDE_CHEST_SLOT &&
        CNTutorialManager::SharedInstance().currentStep() == CNTutorialStep::CNTUTORIAL_MAP_CLOSE) {
        CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_CHEST_4";
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_TALK_CHEST_4);
    }
}

void ResultsScreenStepCollectibles::OnEggRewardCheck() {
    if (!controller().eggFound() || !controller().scene() || !controller().scene()->eggSlot()) return;
    controller().scene()->eggSlot()->object().SetActive(true);
    controller().scene()->eggSlot()->LaunchResultsAnim();
}

void ResultsScreenStepCollectibles::DoSummary() {
    if (controller().summary()) controller().summary()->ShowCollectibles(m_collectedChests, controller().eggFound());
}

void ResultsScreenStepCollectibles::HideRewards() {
    for (const Ref<ResultsSceneChestSlot>& slot : m_chestSlots)
        if (slot) slot->HideResultsReward();
}

// Mission pill

void ResultsScreenMissionPill::InitFromMission(std::shared_ptr<Mission> mission) {
    m_mission = std::move(mission);
    // A pill without a mission keeps its old texts, which does no harm because MustBeDisplayed is
    // then false and the step deactivates it.
    if (!m_mission) return;
    const Ptr<MissionObjective> objective = m_mission->objective();
    if (m_missionText && objective) m_missionText->setText(objective->GetDescription());
    if (m_rewardText && m_mission->reward()) {
        // Coins and golden fragments have an icon here; a reward in another currency shows its
        // amount with the icon type NONE.
        const Currency currency = m_mission->reward()->currency();
        const UIConstants::IconType icon = currency == Currency::SOFT ? UIConstants::IconType::COINS
                                           : currency == Currency::GOLDEN_FRAGMENTS
                                               ? UIConstants::IconType::GOLDEN_FRAGMENTS
                                               : UIConstants::IconType::NONE;
        m_rewardText->setText(
            UIConstants::GetIconString(m_mission->reward()->amount(), icon, UIConstants::IconAlignment::LEFT));
    }
    RefreshZone(m_targetZone, m_targetZoneText, objective ? objective->zone() : std::string());
    if (m_missionIcon && m_mission->def()) {
        m_missionIcon->LoadIcon(m_mission->def()->Get("icon"));
        m_missionIcon->object().SetActive(true);
    }
}

// Only a completed objective earns a pill, so missions still in progress are left out of the
// results.
bool ResultsScreenMissionPill::MustBeDisplayed() const {
    return m_mission && m_mission->objective() && m_mission->objective()->isCompleted();
}

void ResultsScreenMissionPill::RefreshZone(SceneObject* targetZone, Localizer* targetZoneText,
                                           std::string_view zoneSku) {
    // Both the marker and its text are required, so a pill with just one of them wired up is left
    // unchanged. An empty sku means the mission is not tied to a zone and gets the "any level"
    // wording.
    if (!targetZone || !targetZoneText) return;
    targetZone->SetActive(true);
    targetZoneText->object().SetActive(true);
    if (zoneSku.empty()) return targetZoneText->Localize("TID_MISSIONS_WHERE_ANY_LEVEL");
    const Definition zone = DefinitionsManager::SharedInstance()->GetDefinitionByVariable(
        DefinitionsCategory::ZONE_TRIGGERS, "sku", zoneSku);
    targetZoneText->Localize(zone ? zone->Get("tidName") : std::string());
}

// Missions

std::shared_ptr<Mission> ResultsScreenStepMissions::MakeTestMission() {
    const std::shared_ptr<Mission> mission = User().userMissions()->DEBUG_GenerateNewMissionForResultsScreen();
    if (!mission || !mission->objective()) return mission;
    mission->objective()->setEnabled(true);
    // The value is set to the target so that the test mission counts as completed and passes the
    // pill's display test.
    mission->objective()->setCurrentValue(mission->objective()->targetValue());
    return mission;
}

void ResultsScreenStepMissions::DoInit() {
    m_completedMissions = 0;
    using Mode = CPResultsScreenTest::MissionsTestMode;
    const Mode mode = CPResultsScreenTest::missionsMode();
    // The pill's place in the list is also the mission's difficulty, so reordering the pills
    // changes which mission each one shows. In a test mode the enumerator's value less one is the
    // number of pills filled: a value of 3 fills pills 0 and 1.
    for (int d = 0; d < static_cast<int>(m_pills.size()); ++d) {
        ResultsScreenMissionPill* pill = m_pills[d].get();
        if (!pill) continue;
        std::shared_ptr<Mission> mission;
        if (mode == Mode::NONE) {
            mission = MissionManager::GetMission(static_cast<MissionDifficulty>(d));
        } else if (d < static_cast<int>(mode) - 1) {
            mission = MakeTestMission();
            // Kept so that OnDestroy can clear the missions made for the test.
            if (mission) m_fakeMissions.push_back(mission);
        }
        pill->InitFromMission(mission);
        const bool shown = pill->MustBeDisplayed();
        if (shown) ++m_completedMissions;
        // Completed pills are made active but hidden through their animator, so they hold their
        // place in the list until CheckMission reveals them.
        pill->object().SetActive(shown);
        if (pill->animator()) pill->animator()->ForceHide(false, false);
    }
    // Has to follow the loop, because the fitting counts the pills that are active by then.
    FitPanelToPills();
}

// Resizes the panel around the list by the height the visible pills leave unused. For a list of
// 300 with two pills of 80 and a spacing of 10, 170 is needed, so the panel loses 130. If the
// pills need more than the list offers, the spare is negative and the panel grows. The pills are
// taken to share the first one's parent.
void ResultsScreenStepMissions::FitPanelToPills() {
    const auto first = std::ranges::find_if(m_pills, [](const Ref<ResultsScreenMissionPill>& pill) { return pill; });
    if (first == m_pills.end()) return;
    SceneObject* list = (*first)->object().parent();
    SceneObject* panel = list ? list->parent() : nullptr;
    const Ptr<RectTransform> listRect = list ? RectTransform::Of(*list) : nullptr;
    const Ptr<RectTransform> panelRect = panel ? RectTransform::Of(*panel) : nullptr;
    if (!listRect || !panelRect) return;
    const Ptr<VerticalLayout> layout = list->GetComponent<VerticalLayout>();
    float needed = 0.f;
    int shown = 0;
    for (const Ref<ResultsScreenMissionPill>& pill : m_pills) {
        if (!pill || !pill->object().activeSelf()) continue;
        if (const Ptr<RectTransform> rect = RectTransform::Of(pill->object())) needed += rect->size().y;
        ++shown;
    }
    // With no pill shown the panel keeps its size; the spacing term would otherwise count minus
    // one gap.
    if (shown == 0) return;
    if (layout) needed += layout->spacing() * static_cast<float>(shown - 1);
    const float spare = listRect->size().y - needed;
    panelRect->SetSize(Axis::Vertical, panelRect->size().y - spare);
}

// The number of completed missions comes from DoInit, so asking before that has run gives the
// wrong answer.
bool ResultsScreenStepMissions::MustBeDisplayed() {
    return User().gamesPlayed() >= GameSettings::ENABLE_MISSIONS_AT_RUN() && m_completedMissions > 0;
}

void ResultsScreenStepMissions::DoLaunch() {
    SetCounter(m_coinsCounter, controller().totalCoins(), false);
    SetCounter(m_pcCounter, controller().totalPc(), false);
}

// Reveals one completed pill. Its mission needs no null test here because MustBeDisplayed has
// already confirmed it. Only a reward in coins goes on to raise the balance and send a trail.
void ResultsScreenStepMissions::CheckMission(ResultsScreenMissionPill* pill) {
    if (!pill || !pill->MustBeDisplayed()) return;
    if (pill->animator()) pill->animator()->ForceShow(true);
    if (pill->mission()->reward() && pill->mission()->reward()->currency() == Currency::SOFT) PlayCoinsFX(pill);
}

// The total rises when the delayed call runs and not when the pill appears. The pill, its mission
// and the reward are tested again at that point, as they may have gone during the 0.15 delay.
void ResultsScreenStepMissions::PlayCoinsFX(ResultsScreenMissionPill* pill) {
    const Ref<ResultsScreenMissionPill> target = pill;
    RoutineRunner::DelayedCall(
        {this,
         [this, target] {
             if (!target || !target->mission() || !target->mission()->reward()) return;
             controller().setTotalCoins(controller().totalCoins() + target->mission()->reward()->amount());
             SetCounter(m_coinsCounter, controller().totalCoins(), true);
             if (!m_rewardCoinsSFX.empty()) AudioController::Play(m_rewardCoinsSFX);
             // After a skip the coins are still added and counted, and only the trail is left out.
             if (m_skipped || !m_coinsCounter || !target->rewardText()) return;
             m_currencyFX.emplace_back(FlyCoins(*this, target->rewardText()->transform(), *m_coinsCounter).get());
         }},
        0.15f, true);
}

// Sets the counters to the totals reached so far and removes the trails in flight. A coin reward
// whose delayed call has not run yet joins the total later, through that call.
void ResultsScreenStepMissions::OnSkip() {
    SetCounter(m_coinsCounter, controller().totalCoins(), false);
    SetCounter(m_pcCounter, controller().totalPc(), false);
    for (const Ref<ParticlesTrailFX>& trail : m_currencyFX)
        if (trail) trail->object().Destroy();
    m_currencyFX.clear();
}

void ResultsScreenStepMissions::DoSummary() {
    if (controller().summary()) controller().summary()->ShowMissions(m_completedMissions);
}

// The test missions belong to this step and not to the player's mission list, so they are cleared
// with it.
void ResultsScreenStepMissions::OnDestroy() {
    for (const auto& mission : m_fakeMissions)
        if (mission) mission->Clear();
    m_fakeMissions.clear();
}

}  // namespace game
