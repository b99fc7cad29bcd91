/*
 * Shows the pills of the results screen one after another. Each request goes through Go, which
 * stops the step still waiting and starts DoStep as a new routine; the mission steps then lead on
 * to each other and end in IDLE, while the chests and the finish are asked for from outside.
 * m_step holds the step reached, and m_currentPill the animator of the pill to hide before another
 * is shown. The chests pill takes its counts when it starts, and IncreaseChestCount then moves the
 * shown number towards the final one.
 */
#include "game/results/ResultsCarousel.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/GameSettings.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/results/ResultsSteps.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(ResultsScreenCarouselPill, OnFinished, ShowAndAnimate, DelayedFinish)
DESCRIBE(ResultsScreenChestsPill, m_collectedText, m_timerText, m_timerBar, IncreaseChestCount)
DESCRIBE(ResultsScreenCarousel, m_missionPill, m_chestsPill, Init, DoMissions, DoChests, Finish)

namespace {

constexpr float CHESTS_DELAY = 0.25f;         // seconds before the chests pill comes in
constexpr float MISSION_PILL_SECONDS = 1.5f;  // a completed mission stays on show so long
constexpr float PUNCH_SCALE = 3.f;
constexpr float PUNCH_SECONDS = 0.15f;
constexpr float HOURS_A_DAY = 24.f;
constexpr int RANDOM_PENDING_MAX = 5;  // excluded

int GamesPlayed() {
    // With nobody logged in the count is 0, which keeps the chests pill away as long as the run
    // that enables chests is above 0.
    const Ptr<UserProfile> profile = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    return profile ? profile->gamesPlayed() : 0;
}

}  // namespace

// ResultsScreenCarouselPill

Ptr<ShowHideAnimator> ResultsScreenCarouselPill::animator() {
    // The lookup is repeated until it finds an animator, and from then on the stored one is used.
    if (!m_animator) m_animator = GetComponent<ShowHideAnimator>().get();
    return m_animator;
}

void ResultsScreenCarouselPill::ShowAndAnimate(float delay) {
    // StartInternal runs once the delay is over, so the chest counts are those of that moment and
    // not of this call.
    CallAfter("show", delay, {this, [this] { StartInternal(); }});
}

void ResultsScreenCarouselPill::DelayedFinish(float delay) {
    // The sequence belongs to this pill, so OnDestroy can kill it before it invokes the event on a
    // pill that is gone.
    Tween::Sequence(this).AppendInterval(delay).AppendCall({this, [this] { OnFinished.Invoke(); }});
}

void ResultsScreenCarouselPill::OnDestroy() {
    Tween::KillAll(this);
}

// ResultsScreenChestsPill

bool ResultsScreenChestsPill::MustBeDisplayed() const {
    return GamesPlayed() >= GameSettings::ENABLE_CHESTS_AT_RUN();
}

void ResultsScreenChestsPill::InitData() {
    m_initialChests = ChestManager::collectedChests();
    m_finalChests = ChestManager::collectedAndPendingChests();
    using Mode = CPResultsScreenTest::ChestTestMode;
    const Mode mode = CPResultsScreenTest::chestsMode();
    if (mode == Mode::NONE) return;
    // The fixed modes count up from FIXED_0, so the mode two after it gives 2 pending chests. The
    // random mode gives 0 to 4.
    const int pending = mode == Mode::RANDOM ? Random::Range(0, RANDOM_PENDING_MAX)
                                             : static_cast<int>(mode) - static_cast<int>(Mode::FIXED_0);
    m_initialChests = ChestManager::collectedChests();
    m_finalChests = m_initialChests + pending;
    // Keeps the number of chests to count up while staying within the daily maximum. Were that 5,
    // then 4 collected and 3 pending would end at 7, so the pill starts at 2 and ends at 5.
    if (m_finalChests > ChestManager::NUM_DAILY_CHESTS) {
        m_initialChests = ChestManager::NUM_DAILY_CHESTS - pending;
        m_finalChests = ChestManager::NUM_DAILY_CHESTS;
    }
}

void ResultsScreenChestsPill::Activate() {
    RefreshTexts(false);
    RefreshTime();
    object().SetActive(true);
    if (const Ptr<ShowHideAnimator> shown = animator()) shown->Show(true);
}

void ResultsScreenChestsPill::StartInternal() {
    InitData();
    // Counting starts from the chests already collected; IncreaseChestCount adds the pending ones
    // one by one.
    m_processedChests = m_initialChests;
    Activate();
}

void ResultsScreenChestsPill::ShowCompleted() {
    InitData();
    // Starts at the final count, so later calls of IncreaseChestCount add nothing.
    m_processedChests = m_finalChests;
    Activate();
}

void ResultsScreenChestsPill::RefreshTexts(bool animate) {
    if (!m_collectedText) return;
    m_collectedText->Localize("TID_CHEST_DAILY_DESC", {StringUtils::FormatNumber(m_processedChests),
                                                       StringUtils::FormatNumber(ChestManager::NUM_DAILY_CHESTS)});
    if (!animate) return;
    Transform& text = m_collectedText->transform();
    // A chest counted before the last punch is over would otherwise leave two tweens driving the
    // same scale.
    Tween::KillAll(&text);
    // Two yoyo loops go up to the punch scale and back again, 0.3 seconds in all.
    Tweens::Scale(&text, PUNCH_SCALE, PUNCH_SECONDS).Loops(2, TweenLoop::Yoyo);
}

void ResultsScreenChestsPill::IncreaseChestCount() {
    if (m_processedChests < m_finalChests) {
        ++m_processedChests;
        RefreshTexts(true);
    } else {
        // Once all chests are counted, a further call refreshes the text without a punch and never
        // exceeds the final count.
        RefreshTexts(false);
    }
}

void ResultsScreenChestsPill::RefreshTime() {
    const TimeSpan left = ChestManager::timeToReset();
    if (m_timerText)
        m_timerText->setText(TimeUtils::FormatTime(left.totalSeconds(), TimeUtils::EFormat::DIGITS, 3,
                                                   TimeUtils::EPrecision::HOURS, true));
    // The bar fills as the reset comes nearer: with 6 hours left it stands at (24 - 6) / 24 =
    // 0.75.
    if (m_timerBar) m_timerBar->setValue((HOURS_A_DAY - static_cast<float>(left.totalHours())) / HOURS_A_DAY);
}

// ResultsScreenCarousel

void ResultsScreenCarousel::OnCreate() {
    if (m_chestsPill) m_chestsPill->OnFinished.Add({this, &ResultsScreenCarousel::OnPillFinished});
}

void ResultsScreenCarousel::OnDestroy() {
    // Ends a step that is still waiting, so that it does not resume and use the pills during
    // teardown.
    StopAllRoutines();
    for (const auto& mission : m_fakeMissions)
        if (mission) mission->Clear();
    m_fakeMissions.clear();
    if (m_chestsPill) m_chestsPill->OnFinished.Remove({this, &ResultsScreenCarousel::OnPillFinished});
}

void ResultsScreenCarousel::Init() {
    if (m_chestsPill && m_chestsPill->animator()) m_chestsPill->animator()->ForceHide(false);
    if (m_missionPill && m_missionPill->animator()) m_missionPill->animator()->ForceHide(false);
    Go(Step::IDLE);
}

void ResultsScreenCarousel::DoMissions() {
    Go(Step::MISSION_0);
}

void ResultsScreenCarousel::DoChests() {
    Go(Step::CHESTS);
}

void ResultsScreenCarousel::Finish() {
    Go(Step::FINISHED);
}

void ResultsScreenCarousel::Go(Step step) {
    // The latest request wins: an older step still waiting must not come back over it.
    m_stepRoutine.Stop();
    // DoStep also calls this from within itself. It returns right after doing so, since the new
    // routine has taken over by then.
    m_stepRoutine = StartRoutine(DoStep(step));
}

void ResultsScreenCarousel::HideCurrentPill() {
    if (!m_currentPill) return;
    m_currentPill->Hide(true);
    // Forgetting the pill makes a second call do nothing.
    m_currentPill = nullptr;
}

void ResultsScreenCarousel::OnPillFinished() {
    // Only the chests pill is subscribed, in OnCreate. During CHESTS, IDLE and FINISHED its event
    // changes nothing.
    switch (m_step) {
        case Step::MISSION_0: Go(Step::MISSION_1); break;
        case Step::MISSION_1: Go(Step::MISSION_2); break;
        case Step::MISSION_2: Go(Step::IDLE); break;
        default: break;
    }
}

Routine ResultsScreenCarousel::DoStep(Step step) {
    // Asking again for the step already reached runs it one frame later.
    if (m_step == step) co_await NextFrame();
    m_step = step;
    switch (step) {
        case Step::MISSION_0:
        case Step::MISSION_1:
        case Step::MISSION_2: {
            // A mission step's number is one above that of its difficulty, and the steps follow
            // each other without a gap. Reordering either enum breaks this line and the next.
            const auto difficulty = static_cast<Mission::Difficulty>(static_cast<int>(step) - 1);
            const Step next = step == Step::MISSION_2 ? Step::IDLE : static_cast<Step>(static_cast<int>(step) + 1);
            using Mode = CPResultsScreenTest::MissionsTestMode;
            const Mode mode = CPResultsScreenTest::missionsMode();
            std::shared_ptr<Mission> mission;
            if (mode == Mode::NONE) {
                mission = MissionManager::GetMission(difficulty);
            } else if (static_cast<int>(difficulty) < static_cast<int>(mode) - static_cast<int>(Mode::FIXED_0)) {
                mission = ResultsScreenStepMissions::MakeTestMission();
                // Kept so that OnDestroy can clear it.
                if (mission) m_fakeMissions.push_back(mission);
            }
            if (m_missionPill) m_missionPill->InitFromMission(mission);
            // A mission not to be displayed passes straight on to the next step, without the wait
            // and before the current pill is hidden.
            if (!m_missionPill || !m_missionPill->MustBeDisplayed()) {
                Go(next);
                co_return;
            }
            HideCurrentPill();
            // The mission pill is no carousel pill: it shows on its own animator for a while, then the next one comes.
            if (const Ptr<ShowHideAnimator> shown = m_missionPill->animator()) {
                m_missionPill->object().SetActive(true);
                shown->Show(true);
                m_currentPill = shown.get();
            }
            co_await Seconds(MISSION_PILL_SECONDS);
            // Moves on only if no other step has been reached during the wait.
            if (m_step == step) Go(next);
            co_return;
        }
        case Step::CHESTS:
            HideCurrentPill();
            if (m_chestsPill && m_chestsPill->MustBeDisplayed()) {
                // Remembered before the delay has passed, so that the next step knows which pill
                // to hide. This step does not lead on to another by itself.
                m_currentPill = m_chestsPill->animator().get();
                m_chestsPill->ShowAndAnimate(CHESTS_DELAY);
                co_return;
            }
            Go(Step::IDLE);
            co_return;
        case Step::FINISHED: {
            const ShowHideAnimator* chests = m_chestsPill ? m_chestsPill->animator().get() : nullptr;
            // The chests pill may already be on show from CHESTS and then stays; a mission pill
            // makes room for it.
            if (m_currentPill && m_currentPill.get() != chests) HideCurrentPill();
            if (!m_chestsPill || !m_chestsPill->MustBeDisplayed()) {
                HideCurrentPill();
                co_return;
            }
            co_await Seconds(CHESTS_DELAY);
            m_currentPill = m_chestsPill->animator().get();
            // Shows the final count at once, however far the counting had come.
            m_chestsPill->ShowCompleted();
            co_return;
        }
        case Step::IDLE: co_return;
    }
}

}  // namespace game
