/*
 * Turns game events into the numbers and animations of the HUD. The event-driven counters register
 * while enabled, and their handlers either pass a new total to UpdateValue or trigger a beep,
 * while GetValueAsString supplies the text. The premium currency counter also runs its own
 * countdown and fade. The multiplier and the tournament score read their sources again in
 * PeriodicUpdate, so they follow values that change without a message. The currency group at the
 * end is no counter: it hides and restores itself by counting nested requests.
 */
#include "game/hud/widgets/HUDCounters.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/SceneController.h"
#include "game/app/run/ActiveTournament.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/china/features/tutorial/CNTutorialStep.h"
#include "game/core/events/ChinaEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/trackers/TrackerBase.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

DESCRIBE(HUDScore)
DESCRIBE(HUDCoins)
DESCRIBE(HUDPc, m_canvasGroup)
DESCRIBE(HUDGoblins)
DESCRIBE(HUDStars)
DESCRIBE(HUDMultiplier, m_maskText, m_overlayText, m_progressFillText, m_progressFill, m_changePS, m_fillTextureOffset)
DESCRIBE(HUDCurrencyGroup)
DESCRIBE(HUDTournamentScore)

namespace {

/// Whether a tournament's ranking is by score, so that the run's score means something in it.
bool IsScoreTournament(const GVTournamentDefinition& tournament) {
    using Mode = GVTournamentDefinition::TournamentGoal::TournamentMode;
    const auto& goal = tournament.m_goal;
    // A goal of type "score" qualifies in any mode, but "survive_time" qualifies only in NORMAL
    // mode.
    return (goal.m_mode == Mode::NORMAL && goal.m_type == "survive_time") || goal.m_type == "score";
}

// The balance is read afresh on each call, and is 0 when there is no current user.
int64_t ProfilePc() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user ? user->GetCurrency(Currency::HARD) : 0;
}

}  // namespace

// Score.

void HUDScore::OnCreate() {
    IHUDCounter::OnCreate();
    if (SceneController::mode() != SceneMode::TOURNAMENT) return;
    const Ptr<const GVTournamentDefinition> tournament = ActiveTournament();
    // HUDTournamentScore makes the opposite test, so a tournament with a definition keeps one of
    // the two counters. With no definition both switch themselves off.
    if (!tournament || !IsScoreTournament(*tournament)) object().SetActive(false);
}

void HUDScore::OnEnable() {
    IHUDCounter::OnEnable();
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &HUDScore::OnRewardApplied});
}

void HUDScore::OnDisable() {
    IHUDCounter::OnDisable();
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &HUDScore::OnRewardApplied});
}

std::string HUDScore::GetValueAsString() const {
    return StringUtils::FormatNumber(Value());
}

void HUDScore::OnRewardApplied(const Reward& reward, Transform*) {
    // The running total is taken from RewardManager instead of adding the reward to the shown
    // value, so a reward missed while disabled is made up by the next one.
    if (reward.score > 0.f) UpdateValue(RewardManager::score(), true, false);
}

// Coins.

void HUDCoins::OnEnable() {
    IHUDCounter::OnEnable();
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &HUDCoins::OnRewardApplied});
}

void HUDCoins::OnDisable() {
    IHUDCounter::OnDisable();
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &HUDCoins::OnRewardApplied});
}

std::string HUDCoins::GetValueAsString() const {
    return UIConstants::GetIconString(UIConstants::FormatCurrency(Value()), UIConstants::IconType::COINS,
                                      UIConstants::IconAlignment::RIGHT);
}

void HUDCoins::OnRewardApplied(const Reward& reward, Transform*) {
    if (reward.coins > 0.f) UpdateValue(RewardManager::coins(), true, false);
}

// Premium currency.

void HUDPc::OnCreate() {
    IHUDCounter::OnCreate();
    // A group assigned in the described data takes precedence over the one on this object.
    if (!m_canvasGroup) m_canvasGroup = GetComponent<CanvasGroup>();
}

void HUDPc::OnEnable() {
    IHUDCounter::OnEnable();
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &HUDPc::OnRewardApplied});
    Messenger::AddListener<MessengerEvents::UI_INGAME_PC_FEEDBACK_END>({this, &HUDPc::OnFeedbackEnd});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &HUDPc::OnKnockOut});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &HUDPc::OnRevive});
}

void HUDPc::OnDisable() {
    IHUDCounter::OnDisable();
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &HUDPc::OnRewardApplied});
    Messenger::RemoveListener<MessengerEvents::UI_INGAME_PC_FEEDBACK_END>({this, &HUDPc::OnFeedbackEnd});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &HUDPc::OnKnockOut});
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &HUDPc::OnRevive});
}

void HUDPc::OnStart() {
    IHUDCounter::OnStart();
    if (m_canvasGroup) m_canvasGroup->setAlpha(0.f);
    // Sets the baseline for the first refresh, which would otherwise measure its elapsed time from
    // before the counter started.
    m_lastUpdate = Time::UnscaledNow();
}

std::string HUDPc::GetValueAsString() const {
    return UIConstants::GetIconString(UIConstants::FormatCurrency(Value()), UIConstants::IconType::PC,
                                      UIConstants::IconAlignment::RIGHT);
}

// Shows the balance from before the pick-up, and OnFeedbackEnd then brings it up to date. With a
// reward of 5 and a profile already at 120, the counter shows 115 first and 120 once the feedback
// ends.
void HUDPc::OnRewardApplied(const Reward& reward, Transform*) {
    if (reward.pc < 1) return;
    // The profile has it already; the counter counts it when the pick-up has flown in.
    UpdateValue(ProfilePc() - reward.pc, false, false);
    Show(true);
    // The time is set, not added, so a second pick-up restarts the countdown. A knock-out likewise
    // replaces whatever time was left.
    m_timer = SHOW_SECONDS;
}

void HUDPc::OnFeedbackEnd() {
    UpdateValue(ProfilePc(), true, false);
}

void HUDPc::OnKnockOut(DamageType, Transform*) {
    UpdateValue(ProfilePc(), false, false);
    Show(true);
    m_timer = KO_SHOW_SECONDS;
}

void HUDPc::PeriodicUpdate() {
    IHUDCounter::PeriodicUpdate();
    // The real time since the last refresh, so that the counter stays for its seconds at any refresh rate.
    const double now = Time::UnscaledNow();
    // The exchange stores the new time and yields the old one. It must stay above the early
    // return: if it ran only during a countdown, the first step after a long hidden spell would
    // subtract that whole spell and hide the counter at once. Subtracting as doubles before
    // narrowing keeps short intervals exact on a large clock value.
    const auto elapsed = static_cast<float>(now - std::exchange(m_lastUpdate, now));
    if (m_timer <= 0.f) return;
    m_timer -= elapsed;
    if (m_timer <= 0.f) Show(false);
}

// Shown state and timer are updated even without a canvas group; only the fade needs one. Hiding
// clears the timer, so PeriodicUpdate stops counting.
void HUDPc::Show(bool show) {
    m_shown = show;
    if (!show) m_timer = 0.f;
    // The running fade is ended first, so that two tweens never drive the alpha in opposite
    // directions.
    if (m_fade) m_fade.Kill();
    if (!m_canvasGroup) return;
    // The 2 is a speed in alpha per second: a full fade takes half a second, and one reversed at
    // alpha 0.5 takes a quarter. Unscaled time matches the clock that PeriodicUpdate counts by.
    m_fade = Tweens::Fade(m_canvasGroup, show ? 1.f : 0.f, 2.f).SpeedBased().Unscaled();
}

// A bonus level's goblins and stars. Their running counts are the bonus HUD's to write; these beep.

void HUDGoblins::OnEnable() {
    IHUDCounter::OnEnable();
    Messenger::AddListener<MessengerEvents::BONUS_GOBLIN_KILLED>({this, &HUDGoblins::OnGoblinKilled});
}

void HUDGoblins::OnDisable() {
    IHUDCounter::OnDisable();
    Messenger::RemoveListener<MessengerEvents::BONUS_GOBLIN_KILLED>({this, &HUDGoblins::OnGoblinKilled});
}

std::string HUDGoblins::GetValueAsString() const {
    const Ptr<BonusController> controller = BonusController::Find();
    // This is the goal to reach, not the number killed so far; without a bonus controller the text
    // is empty.
    return controller ? StringUtils::FormatNumber(controller->GetConfig().m_challengeGoal) : std::string();
}

void HUDGoblins::OnGoblinKilled(int) {
    if (m_anim) m_anim->SetTrigger("beep");
}

void HUDStars::OnEnable() {
    IHUDCounter::OnEnable();
    Messenger::AddListener<MessengerEvents::BONUS_STAR_COLLECTED>({this, &HUDStars::OnStarCollected});
}

void HUDStars::OnDisable() {
    IHUDCounter::OnDisable();
    Messenger::RemoveListener<MessengerEvents::BONUS_STAR_COLLECTED>({this, &HUDStars::OnStarCollected});
}

std::string HUDStars::GetValueAsString() const {
    const Ptr<BonusController> controller = BonusController::Find();
    // Gives the starting text only, such as "0 / 12" for a level with 12 stars.
    return controller ? fmt::format("0 / {}", controller->GetConfig().m_totalStars) : std::string();
}

void HUDStars::OnStarCollected(int) {
    if (m_anim) m_anim->SetTrigger("beep");
}

// Multiplier.

void HUDMultiplier::OnCreate() {
    IHUDCounter::OnCreate();
    if (m_changePS) m_changePS->SetActive(false);
}

void HUDMultiplier::OnEnable() {
    IHUDCounter::OnEnable();
    Messenger::AddListener<MessengerEvents::SCORE_MULTIPLIER_CHANGED>({this, &HUDMultiplier::OnMultiplierChanged});
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &HUDMultiplier::OnGameStarted});
}

void HUDMultiplier::OnDisable() {
    IHUDCounter::OnDisable();
    Messenger::RemoveListener<MessengerEvents::SCORE_MULTIPLIER_CHANGED>({this, &HUDMultiplier::OnMultiplierChanged});
    Messenger::RemoveListener<MessengerEvents::GAME_STARTED>({this, &HUDMultiplier::OnGameStarted});
}

void HUDMultiplier::TakeFontMaterial() {
    m_fontMaterial = m_progressFillText ? m_progressFillText->fontMaterial() : nullptr;
}

void HUDMultiplier::OnStart() {
    IHUDCounter::OnStart();
    // The material has to be taken before RefreshProgress, which skips the text fill while there
    // is none.
    TakeFontMaterial();
    SetMultiplierToShow(RewardManager::currentScoreMultiplierData(), RewardManager::currentFireRushMultiplier(), true);
    RefreshProgress();
}

void HUDMultiplier::SetMultiplierToShow(const ScoreMultiplier& multiplier, float fireRushMultiplier, bool immediate) {
    // The cast drops the fraction, so 3 times a fire rush of 1.5 shows 4. The result is stored
    // even below 2, because PlayAnimExtended decides by it, but the printed value is then left
    // alone and the last number stays on the text.
    m_multiplierToShow = static_cast<int64_t>(multiplier.multiplier * fireRushMultiplier);
    if (m_multiplierToShow >= 2) UpdateValue(m_multiplierToShow, false, immediate);
}

void HUDMultiplier::OnMultiplierChanged(const ScoreMultiplier& multiplier, float fireRushMultiplier) {
    SetMultiplierToShow(multiplier, fireRushMultiplier, false);
    // Asked for separately because a fall below 2 skips UpdateValue yet still has to play its
    // animation.
    setNeedsToPlayAnim(true);
}

void HUDMultiplier::PeriodicUpdate() {
    IHUDCounter::PeriodicUpdate();
    // This compares addresses, not contents: only the default object itself counts as the default,
    // and a copy with equal values would not.
    if (&RewardManager::currentScoreMultiplierData() != &RewardManager::defaultScoreMultiplier()) RefreshProgress();
}

void HUDMultiplier::RefreshProgress() {
    const float progress = RewardManager::scoreMultiplierProgress();
    if (m_progressFill) {
        Vec3 scale = m_progressFill->localScale();
        scale.y = progress;
        m_progressFill->setLocalScale(scale);
    }
    if (m_progressFillText && m_fontMaterial) {
        // The fill in the text moves with the bar: at progress 0.5 the bar's y scale is 0.5 and
        // the texture offset is -0.25.
        m_fillTextureOffset.y = Math::Lerp(0.f, -0.5f, progress);
        m_fontMaterial->SetVector("_FaceTex_Offset", {m_fillTextureOffset.x, m_fillTextureOffset.y, 0.f, 0.f});
    }
}

void HUDMultiplier::PrintValueExtended() {
    m_valueTxt->setText("x" + StringUtils::FormatNumber(Value()));
    for (Text* copy : {m_maskText.get(), m_progressFillText.get(), m_overlayText.get()}) {
        if (copy) copy->setText(m_valueTxt->text());
    }
}

void HUDMultiplier::PlayAnimExtended() {
    // The product with the fire rush is what counts: a fire rush of 2 over a default multiplier of
    // 1 gives 2 and plays "in".
    if (m_multiplierToShow == static_cast<int64_t>(RewardManager::defaultScoreMultiplier().multiplier)) {
        // Clears an opposite trigger that may still be pending, which could otherwise fire after
        // this one.
        m_anim->ResetTrigger("in");
        m_anim->SetTrigger("out");
        m_comboSFXIdx = 0;
    } else {
        m_anim->ResetTrigger("out");
        m_anim->SetTrigger("in");
        m_anim->SetTrigger("change");
        if (m_changePS) {
            // The effect is still active from the previous change, so it is switched off and on to
            // start again.
            m_changePS->SetActive(false);
            m_changePS->SetActive(true);
        }
        // Successive changes play sounds 1, 2 and so on up to 10, which then repeats until a
        // return to the default resets the index.
        m_comboSFXIdx = std::min(m_comboSFXIdx + 1, 10);
        AudioController::Play(Strings::Replace(COMBO_SFX_PATH, "%U0", std::to_string(m_comboSFXIdx)));
    }
    // The guide's hint on the multiplier hears of every change, the fall back to the first step too.
    Messenger::Broadcast<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>(CNTutorialTriggerSteps::F_SCORE);
}

// Tournament score.

void HUDTournamentScore::OnCreate() {
    IHUDCounter::OnCreate();
    const Ptr<const GVTournamentDefinition> tournament =
        SceneController::mode() == SceneMode::TOURNAMENT ? ActiveTournament() : nullptr;
    if (!tournament || IsScoreTournament(*tournament)) {
        object().SetActive(false);
        return;
    }
    m_tournamentDef = tournament;
    m_mode = static_cast<int>(tournament->m_goal.m_mode);
    m_lastScorePrinted = 0;
    m_targetScore = tournament->m_goal.m_targetAmount;
    m_tracker = GVLiveDataManager::tournament().tracker();
    // Registered from creation to destruction, unlike the other counters' listeners, so the start
    // of the game is heard even while disabled.
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &HUDTournamentScore::OnGameStarted});
}

void HUDTournamentScore::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::GAME_STARTED>({this, &HUDTournamentScore::OnGameStarted});
}

void HUDTournamentScore::OnGameStarted() {
    // Taking the tracker's value as already printed keeps Refresh quiet until the tracker moves on
    // from it.
    if (m_tracker) m_lastScorePrinted = m_tracker->currentValue();
    PrintValue();
}

void HUDTournamentScore::OnStart() {
    IHUDCounter::OnStart();
    Refresh();
}

void HUDTournamentScore::PeriodicUpdate() {
    IHUDCounter::PeriodicUpdate();
    Refresh();
}

void HUDTournamentScore::Refresh() {
    if (!m_tracker || m_tracker->currentValue() == m_lastScorePrinted) return;
    // Must be stored before UpdateValue, since GetValueAsString formats this field and not
    // Value().
    m_lastScorePrinted = m_tracker->currentValue();
    UpdateValue(m_lastScorePrinted, true, false);
}

float HUDTournamentScore::GetMinimumAnimInterval() const {
    // GetValueAsString tests for the same goal type, so the two strings have to change together.
    return m_tournamentDef && m_tournamentDef->m_goal.m_type == "birthday_stay_mode_time" ? 1.1f : 0.25f;
}

std::string HUDTournamentScore::GetValueAsString() const {
    using Mode = GVTournamentDefinition::TournamentGoal::TournamentMode;
    // The score is capped at the target: 63 against a target of 50 reads "50/50".
    if (m_mode == static_cast<int>(Mode::TIME_ATTACK))
        return fmt::format("{}/{}", std::min(m_lastScorePrinted, m_targetScore), m_targetScore);
    if (m_tournamentDef && m_tournamentDef->m_goal.m_type == "birthday_stay_mode_time" && m_tracker)
        return m_tracker->FormatValue(m_lastScorePrinted);
    return std::to_string(m_lastScorePrinted);
}

// Currency group.

void HUDCurrencyGroup::OnCreate() {
    m_animator = GetComponent<ShowHideAnimator>();
    // Bound to creation, not enabling: without an animator the group deactivates its own object,
    // and must still hear the request to show again.
    Messenger::AddListener<MessengerEvents::UI_TOGGLE_CURRENCY_COUNTERS>({this, &HUDCurrencyGroup::OnToggle});
}

void HUDCurrencyGroup::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::UI_TOGGLE_CURRENCY_COUNTERS>({this, &HUDCurrencyGroup::OnToggle});
}

// Hide requests nest. After two hides the first show only lowers the count from 2 to 1, and the
// second brings it to 0 and restores the group.
void HUDCurrencyGroup::OnToggle(bool show) {
    if (!show) {
        // Only the outermost hide records the visibility; a nested one would record the group as
        // already hidden, and it would never come back.
        if (m_stackCount < 1) m_wasVisible = m_animator ? m_animator->visible() : object().activeSelf();
        m_animator ? m_animator->Hide(true) : object().SetActive(false);
        ++m_stackCount;
        return;
    }
    // A surplus show stops at 0. A negative count would make a later nested hide pass for the
    // outermost one.
    m_stackCount = std::max(m_stackCount - 1, 0);
    if (m_stackCount >= 1) return;
    if (m_animator) {
        // Restores the remembered state instead of simply showing, so a group that was hidden
        // beforehand stays hidden.
        m_animator->Set(m_wasVisible, true);
    } else {
        object().SetActive(m_wasVisible);
    }
}

}  // namespace game
