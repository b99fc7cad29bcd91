/*
 * Drives the results screen as a chain of steps. StartFlow takes stock of the run, picks a
 * sequence by scene mode and dragon type, and launches the first step that wants to be displayed.
 * A step ends by invoking OnFinished, at which the controller hides it and launches the next; past
 * the last one it goes to the menu. Some steps finish inside their own launch, so these calls can
 * nest. Amounts come from the reward manager and the profile, or from the test panel when its test
 * is on, and the summary row shows them as steps ask.
 */
#include "game/results/ResultsScreenController.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneController.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/GameVars.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/results/ResultsDarkScreen.h"
#include "game/results/ResultsSceneController.h"
#include "game/results/ResultsTournamentSteps.h"
#include "game/shop/ClusteringManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/motion/TweenSequence.h"
#include "game/ui/text/NumberTextAnimator.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"

namespace game {

DESCRIBE(ResultsScreenStep, m_darkScreen, m_darkScreenColor, OnFinished, ShowSummary, HideSummary)
DESCRIBE(ResultsScreenSequenceStep, m_skipAllowed, m_tapToContinue, m_sequence, OnTapToContinue)
DESCRIBE(ResultsScreenStepApplyRewards)
DESCRIBE(ResultsScreenStepTracking)
DESCRIBE(ResultsScreenStepClustering)
DESCRIBE(ResultsScreenSummary, m_timeText, m_scoreText, m_coinsText, m_goldenFragmentsText, m_chestsText, m_eggsText,
         m_missionsText, m_chestsIcon, m_eggsIcon, m_timeAnim, m_scoreAnim, m_coinsAnim, m_goldenFragmentsAnim,
         m_collectiblesAnim, m_missionsAnim, m_coinsBonusColor)
DESCRIBE(ResultsScreenController, m_summary, m_coinsCounter, m_pcCounter, m_steps, m_tournamentStepsSequence,
         m_defaultStepsSequence, m_specialDragonStepsSequence)

namespace {

// Dereferences the current user without a check, so one must exist before this is called.
UserProfile& User() {
    return *UsersManager::currentUser();
}

bool InTest() {
    return CPResultsScreenTest::testEnabled();
}

}  // namespace

// ResultsScreenStep

void ResultsScreenStep::Init(ResultsScreenController* controller, ResultsStep stepID) {
    // The controller and the id are stored before DoInit, so that overrides can already use them.
    m_controller = controller;
    m_stepID = stepID;
    ControlPanel::Log(fmt::format("Init Step {}", EnumName(stepID)), ELogChannel::ResultsScreen, false);
    DoInit();
}

// The dark screen is set before DoLaunch because a step may finish inside it. The next step is
// then launched before this call returns, and setting the screen afterwards would undo that step's
// choice.
void ResultsScreenStep::Launch() {
    if (m_darkScreen) {
        ResultsDarkScreen::Show(m_darkScreenColor, ResultsDarkScreen::distance(), ResultsDarkScreen::fadeDuration());
    } else {
        ResultsDarkScreen::Hide(true);
    }
    ControlPanel::Log(fmt::format("Launching Step {}", EnumName(m_stepID)), ELogChannel::ResultsScreen, false);
    DoLaunch();
}

// Does nothing before Init has set the controller, or when there is no summary or the summary has
// no animator of its own.
void ResultsScreenStep::ShowSummary() {
    if (m_controller && m_controller->summary())
        if (const Ptr<ShowHideAnimator> own = m_controller->summary()->GetComponent<ShowHideAnimator>())
            own->ForceShow(true);
}

void ResultsScreenStep::HideSummary() {
    if (m_controller && m_controller->summary())
        if (const Ptr<ShowHideAnimator> own = m_controller->summary()->GetComponent<ShowHideAnimator>())
            own->ForceHide(true);
}

// ResultsScreenSequenceStep

void ResultsScreenSequenceStep::Init(ResultsScreenController* controller, ResultsStep stepID) {
    ResultsScreenStep::Init(controller, stepID);
    // The end of the sequence is what finishes such a step. One without a sequence gets no signal
    // from here and has to invoke OnFinished in another way.
    if (m_sequence) m_sequence->OnFinished.Add({this, &ResultsScreenSequenceStep::OnSequenceFinished});
}

// The base launch runs DoLaunch first, so a step can fill in its texts before the sequence starts
// to show them.
void ResultsScreenSequenceStep::Launch() {
    ResultsScreenStep::Launch();
    m_skipped = false;
    if (m_tapToContinue) {
        // A step that may be skipped offers the prompt from the start. Otherwise it is hidden
        // until the step calls ShowTapToContinue, and taps are ignored while it is not visible.
        if (m_skipAllowed) {
            m_tapToContinue->ForceShow(true);
        } else {
            m_tapToContinue->ForceHide(false);
        }
    }
    if (m_sequence) m_sequence->Launch();
}

void ResultsScreenSequenceStep::ShowTapToContinue(bool animate) {
    if (m_tapToContinue) m_tapToContinue->ForceShow(animate);
}

// A paused sequence goes on through PlaySequence or through a tap, which OnTapToContinue reads as
// a wish to resume.
void ResultsScreenSequenceStep::PauseSequence() {
    if (m_sequence) m_sequence->Pause();
}

void ResultsScreenSequenceStep::PlaySequence() {
    if (m_sequence) m_sequence->Play();
}

// One tap has two meanings: it resumes a sequence that stands still, or completes one that is
// playing if skipping is allowed. It is ignored without a visible prompt or a built sequence, and
// after a skip until the next Launch.
void ResultsScreenSequenceStep::OnTapToContinue() {
    if (!m_tapToContinue || !m_tapToContinue->visible() || m_skipped || !m_sequence || !m_sequence->sequence()) return;
    Tween timeline = m_sequence->sequence();
    // Resuming also sets the time scale back to 1, and works even where skipping is not allowed.
    if (!timeline.playing()) {
        timeline.TimeScale(1.f);
        timeline.Play();
        return;
    }
    if (!m_skipAllowed) return;
    timeline.Complete();
    OnSkip();
    m_skipped = true;
}

// Invoking OnFinished makes the controller deactivate this step and launch the next, so the prompt
// is hidden after the next step has begun.
void ResultsScreenSequenceStep::OnSequenceFinished() {
    OnFinished.Invoke();
    if (m_tapToContinue) m_tapToContinue->ForceHide(true);
}

// Plain steps

void ResultsScreenStepApplyRewards::DoLaunch() {
    // The extra coins from a multiplier are read here, so a step that sets them must come earlier
    // in the sequence. StartFlow resets them to zero for each flow.
    RewardManager::ApplyEndOfGameRewards(controller().multipliedCoinsExtra());
    MissionManager::ProcessMissions();
    CollectiblesManager::Process();
    if (const auto dragon = DragonManager::CurrentDragon()) User().wardrobe()->ProcessUnlockedSkins(dragon);
    // Requested after the rewards, missions, collectibles and skins have been processed, so that
    // the save covers their changes, and before the next step is launched.
    PersistenceFacade::instance()->Save_Request(true);
    OnFinished.Invoke();
}

// Counts the run for the profile and for the dragon. The profile's count goes up first, so the
// comparisons below include this run: a player's first run sees 1.
void ResultsScreenStepTracking::DoLaunch() {
    UserProfile& user = User();
    user.setGamesPlayed(user.gamesPlayed() + 1);
    if (const auto dragon = DragonManager::CurrentDragon()) dragon->setGamesPlayed(dragon->gamesPlayed() + 1);
    // The first run counted, the live game mode that the title set takes in the quest and the passive event, which
    // it left out until now: a player who stays on the roster from here still plays for them.
    if (user.gamesPlayed() == 1)
        GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::UNDEFINED);
    OnFinished.Invoke();
    // Runs after the next step has been launched, since OnFinished launches it at once. Counts up
    // to 3 are reported, as run1_end to run3_end; a fourth run sends nothing.
    if (user.gamesPlayed() <= 3)
        GVTrackingManager::Instance()->Notify_TutorialStep(fmt::format("run{}_end", user.gamesPlayed()));
}

// Shown just when the player has no cluster yet and the count of games equals the configured run
// exactly; with 3, a count of 4 no longer qualifies. Whether that count includes the present run
// depends on the tracking step coming earlier in the sequence. A missing definition or value reads
// as 0.
bool ResultsScreenStepClustering::MustBeDisplayed() {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "offerSettings");
    const int atRun = settings ? settings->GetAsInt("calculateClusterAtRun", 0) : 0;
    return User().GetClusterId(true).empty() && User().gamesPlayed() == atRun;
}

void ResultsScreenStepClustering::DoLaunch() {
    ClusteringManager::instance()->GetClusterId();
    OnFinished.Invoke();
}

// ResultsScreenSummary

void ResultsScreenSummary::OnCreate() {
    // Taken before ShowCoins can tint the text, so that the untinted colour can be restored.
    if (m_coinsText) m_coinsDefaultColor = m_coinsText->color();
}

// Empties the row for a new flow. The parents of the elements are switched off as well as the
// elements hidden; ShowElement relies on this to tell which have not been shown yet.
void ResultsScreenSummary::InitSummary() {
    const std::array elements{m_timeAnim,         m_scoreAnim,   m_coinsAnim, m_goldenFragmentsAnim,
                              m_collectiblesAnim, m_missionsAnim};
    for (const Ref<ShowHideAnimator>& element : elements)
        if (element && element->object().parent()) element->object().parent()->SetActive(false);
    for (const Ref<ShowHideAnimator>& element : elements)
        if (element) element->ForceHide(false);
    if (const Ptr<ShowHideAnimator> own = GetComponent<ShowHideAnimator>()) own->ForceHide(false);
    // The row of amounts starts at the screen's left edge, which a notch would cover.
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    // The flag lets the margin be added just once, even if the summary is initialised again. It is
    // set on screens without a notch too.
    if (!m_notchFitted && rect && PlatformChannelSDKManager::ShareInstance()->IsNotchInScreen())
        KPXTool::addLeft(*rect, KPXTool::NOTCH_MARGIN);
    m_notchFitted = true;
}

// Moves a holder that is still switched off to the end of its siblings, so elements stand in the
// order in which they were shown: among six siblings it gets index 5. A holder already on keeps
// its place, so updating an amount does not reorder the row.
void ResultsScreenSummary::ShowElement(ShowHideAnimator* element, bool animate) {
    if (!element) return;
    if (const Ptr<SceneObject> holder = element->object().parent()) {
        if (!holder->activeSelf() && holder->parent())
            holder->setSiblingIndex(static_cast<int>(holder->parent()->children().size()) - 1);
        holder->SetActive(true);
    }
    element->ForceShow(animate);
}

void ResultsScreenSummary::ShowTime(float seconds, bool animate) {
    if (m_timeText)
        m_timeText->setText(
            TimeUtils::FormatTime(seconds, TimeUtils::EFormat::DIGITS, 2, TimeUtils::EPrecision::MINUTES, false));
    ShowElement(m_timeAnim, animate);
}

void ResultsScreenSummary::ShowScore(int64_t score) {
    if (m_scoreText) m_scoreText->setText(StringUtils::FormatNumber(score));
    ShowElement(m_scoreAnim, true);
}

// The colour is set on both paths, so a later call without the bonus takes the bonus colour away
// again.
void ResultsScreenSummary::ShowCoins(int64_t coins, bool bonusApplied) {
    if (m_coinsText) {
        m_coinsText->setText(StringUtils::FormatNumber(coins));
        m_coinsText->setColor(bonusApplied ? m_coinsBonusColor : m_coinsDefaultColor);
    }
    ShowElement(m_coinsAnim, true);
}

void ResultsScreenSummary::ShowGoldenFragments(int64_t amount) {
    if (m_goldenFragmentsText) m_goldenFragmentsText->setText(StringUtils::FormatNumber(amount));
    ShowElement(m_goldenFragmentsAnim, true);
}

void ResultsScreenSummary::ShowCollectibles(int chests, bool egg) {
    SetChests(chests);
    SetEgg(egg ? 1 : 0);
    ShowElement(m_collectiblesAnim, true);
}

void ResultsScreenSummary::ShowMissions(int missions) {
    if (m_missionsText) m_missionsText->setText(StringUtils::FormatNumber(missions));
    ShowElement(m_missionsAnim, true);
}

namespace {

// A negative count means not applicable and hides both the icon and the text. Zero is a real
// result and is shown, so an egg that was not found reads as 0 out of 1.
void SetFraction(Text* text, Image* icon, int count, int total) {
    const bool shown = count >= 0;
    if (icon) icon->object().SetActive(shown);
    if (!text) return;
    text->object().SetActive(shown);
    if (shown)
        text->setText(LocalizationManager::SharedInstance()->Localize(
            "TID_FRACTION", {StringUtils::FormatNumber(count), StringUtils::FormatNumber(total)}));
}

}  // namespace

void ResultsScreenSummary::SetChests(int collectedChests) {
    SetFraction(m_chestsText, m_chestsIcon, collectedChests, ChestManager::NUM_DAILY_CHESTS);
}

void ResultsScreenSummary::SetEgg(int collectedEggs) {
    SetFraction(m_eggsText, m_eggsIcon, collectedEggs, 1);
}

// ResultsScreenController

void ResultsScreenController::OnCreate() {
    // Subscribes to the steps of every sequence, not just the active one, which is not known yet.
    // OnDestroy removes the same handlers.
    for (const auto& [step, component] : m_steps)
        if (component) component->OnFinished.Add({this, &ResultsScreenController::OnStepFinished});
}

void ResultsScreenController::OnDestroy() {
    for (const auto& [step, component] : m_steps)
        if (component) component->OnFinished.Remove({this, &ResultsScreenController::OnStepFinished});
    // Also when the game shuts down, with the managers gone.
    if (!KPXAdsManager::isInstanceCreated()) return;
    // Leaving the results is the moment for the interstitial: it is requested as this component is
    // destroyed.
    KPXAdsManager::instance()->ShowInterstitalAds();
    Log::Info("Play Insert Ads");
}

// Returns null both for a step that is not in the map and for an entry without a component, so
// callers need a single check.
Ptr<ResultsScreenStep> ResultsScreenController::GetStep(Step step) const {
    const auto found = m_steps.find(step);
    return found == m_steps.end() ? nullptr : found->second.get();
}

int64_t ResultsScreenController::score() const {
    return InTest() ? CPResultsScreenTest::scoreValue() : RewardManager::score();
}

int64_t ResultsScreenController::coins() const {
    return InTest() ? CPResultsScreenTest::coinsValue() : RewardManager::coins();
}

// Falls back to zero seconds when the run's controller no longer exists.
float ResultsScreenController::time() const {
    if (InTest()) return CPResultsScreenTest::timeValue();
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    return run ? run->elapsedSeconds() : 0.f;
}

// The test panel's bonus is used only if a custom one is chosen there. Otherwise the bonus is
// calculated from time() and coins(), which in a test still return the panel's values.
int ResultsScreenController::survivalBonus() const {
    if (InTest() && CPResultsScreenTest::customSurvivalBonus())
        return static_cast<int>(CPResultsScreenTest::survivalBonus());
    return RewardManager::instance()->CalculateSurvivalBonus(time(), coins());
}

int64_t ResultsScreenController::highScore() const {
    return InTest() ? CPResultsScreenTest::highScoreValue() : User().highScore;
}

bool ResultsScreenController::isHighScore() const {
    return InTest() ? CPResultsScreenTest::newHighScore() : RewardManager::isHighScore();
}

// The order matters: totals and the egg are read first, then the stage and the summary are reset,
// the steps are hidden and initialised, and only then is the first one launched. A null stage is
// accepted.
void ResultsScreenController::StartFlow(ResultsSceneSetup* scene) {
    m_scene = scene;
    if (scene) ResultsDarkScreen::setTargetCamera(scene->camera());
    ResultsDarkScreen::Hide(false);
    UserProfile& user = User();
    // The profile's balance is taken to include the run's coins already, so they are subtracted to
    // let the counter start from the balance before the run: 1200 with 200 earned starts at 1000.
    // The other two currencies are taken as they stand.
    m_totalCoins = user.coins() - coins();
    m_totalPc = user.pc();
    m_totalGf = user.GetCurrency(Currency::GOLDEN_FRAGMENTS);
    m_multipliedCoinsExtra = 0;
    if (m_coinsCounter) m_coinsCounter->SetValue(m_totalCoins, false);
    if (m_pcCounter) m_pcCounter->SetValue(m_totalPc, false);
    using EggMode = CPResultsScreenTest::EggTestMode;
    // NONE means no override and asks the collectible egg itself; an egg that is missing counts as
    // not found. The other modes force the result, RANDOM with about an even chance.
    switch (CPResultsScreenTest::eggMode()) {
        case EggMode::NONE: {
            const Ptr<CollectibleEgg> egg = CollectiblesManager::egg();
            m_eggFound = egg && egg->collected();
            break;
        }
        case EggMode::RANDOM: m_eggFound = Random::Value() > 0.5f; break;
        case EggMode::FOUND: m_eggFound = true; break;
        case EggMode::NOT_FOUND: m_eggFound = false; break;
    }
    if (m_scene) m_scene->Init();
    if (m_summary) m_summary->InitSummary();
    // Covers the steps of the other sequences too, so nothing stays visible from the scene's
    // setup. A step is activated when its turn comes.
    for (const auto& [step, component] : m_steps)
        if (component) component->object().SetActive(false);
    // The tournament mode outweighs the dragon's type: a special dragon in a tournament still gets
    // the tournament steps. Without a current dragon the default sequence applies.
    if (SceneController::mode() == SceneMode::TOURNAMENT) {
        m_activeSequence = m_tournamentStepsSequence;
    } else {
        const auto dragon = DragonManager::CurrentDragon();
        m_activeSequence =
            dragon && dragon->type() == DragonType::SPECIAL ? m_specialDragonStepsSequence : m_defaultStepsSequence;
    }
    // The whole sequence is initialised before its first step launches, including steps that may
    // later decline to be displayed.
    for (const Step step : m_activeSequence)
        if (const Ptr<ResultsScreenStep> component = GetStep(step)) component->Init(this, step);
    // One before the first index, since CheckNextStep starts its search at the step after the one
    // it is given.
    m_stepIdx = -1;
    LaunchNextStep();
    // Both may change the profile's current dragon, so they come after the sequence has been
    // chosen by it and after the stage has noted the dragon of the run.
    Round2End();
    Round3End();
}

void ResultsScreenController::Round2End() {
    if (CNTutorialManager::SharedInstance().isStepHelicopterProbation()) User().CurrentDragon = CNTutorialManager::BABY;
}

// Ends the trial of the classic dragon and makes the baby dragon current again. Nothing happens
// outside that tutorial step.
void ResultsScreenController::Round3End() {
    if (!CNTutorialManager::SharedInstance().isStepClassicProbation()) return;
    UserProfile& user = User();
    user.CurrentDragon = CNTutorialManager::BABY;
    // Without the stored flag, which counts as false when absent, the trial skin is locked again
    // and the dragon's default one put on. With the flag set, the skin's state and the outfit stay
    // as they are.
    if (!Prefs::GetBoolPlayer(CNTutorialManager::CLASSIC_SKIN_KEY, false)) {
        user.wardrobe()->SetSkinState(CNTutorialManager::CLASSIC_TRIAL_SKIN, SkinState::LOCKED);
        // The classic dragon wears its own skin again.
        if (const Definition skin = IDragonData::GetDefaultDisguise(CNTutorialManager::CLASSIC))
            user.EquipDisguise(CNTutorialManager::CLASSIC, skin->sku(), true);
    }
    for (const std::string& pet : user.GetEquipedPets(CNTutorialManager::BABY))
        user.UnequipPet(CNTutorialManager::CLASSIC, pet);
}

// Finds the next step that exists and wants to be displayed; from index 1, with step 2 declining
// and step 3 accepting, it returns 3. With none left it returns the size of the sequence. Steps
// are asked as their turn comes, so their answers can depend on what earlier steps changed.
int ResultsScreenController::CheckNextStep(int stepIdx) {
    int next = stepIdx + 1;
    while (next < static_cast<int>(m_activeSequence.size())) {
        const Ptr<ResultsScreenStep> step = GetStep(m_activeSequence[next]);
        if (step && step->MustBeDisplayed()) break;
        ++next;
    }
    return next;
}

void ResultsScreenController::LaunchNextStep() {
    m_stepIdx = CheckNextStep(m_stepIdx);
    if (m_stepIdx == 0) GVTrackingManager::Instance()->Notify_LoadingResultsEnd();
    // An index past the end means that the steps are used up, or that none wanted to be displayed.
    if (m_stepIdx >= static_cast<int>(m_activeSequence.size())) return GoToMenu();
    // Not null here: CheckNextStep stops inside the sequence just at a step that has a component.
    const Ptr<ResultsScreenStep> step = GetStep(m_activeSequence[m_stepIdx]);
    step->object().SetActive(true);
    step->Launch();
}

// The finished step is deactivated while m_stepIdx still points at it, since LaunchNextStep moves
// the index on. The range check covers a signal that arrives before the flow starts or after its
// end.
void ResultsScreenController::OnStepFinished() {
    if (m_stepIdx >= 0 && m_stepIdx < static_cast<int>(m_activeSequence.size()))
        if (const Ptr<ResultsScreenStep> step = GetStep(m_activeSequence[m_stepIdx])) step->object().SetActive(false);
    LaunchNextStep();
}

// The loading screen goes up first, and the menu's initial screen is chosen before FlowManager is
// asked to leave, so that the menu can open on it.
void ResultsScreenController::GoToMenu() {
    LoadingScreen::Toggle(true, false, false);
    if (!User().IsTutorialStepCompleted(TutorialStep::DRAGON_SELECTION))
        GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::results_continue_clicked);
    switch (SceneController::mode()) {
        case SceneMode::BONUS: GameVars::setMenuInitialScreen(MenuScreen::BONUS_CHALLENGES); break;
        case SceneMode::BOSS: GameVars::setMenuInitialScreen(MenuScreen::BOSS_PORTAL); break;
        case SceneMode::TOURNAMENT: {
            // The tournament leads back to its info screen unless the sync step was dismissed, in
            // which case the play screen opens. A missing sync step counts as not dismissed.
            const auto* sync = dynamic_cast<ResultsScreenStepTournamentSync*>(GetStep(Step::TOURNAMENT_SYNC).get());
            GameVars::setMenuInitialScreen(sync && sync->hasBeenDismissed() ? MenuScreen::PLAY
                                                                            : MenuScreen::TOURNAMENT_INFO);
            break;
        }
        case SceneMode::DEFAULT: GameVars::setMenuInitialScreen(MenuScreen::NONE); break;
    }
    FlowManager::GoToMenu();
}

}  // namespace game
