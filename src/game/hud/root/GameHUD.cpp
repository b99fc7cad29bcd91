/*
 * Builds the HUD of a run from templates, turns input into pause, map and mission popups, and runs
 * the queue of tutorial hints. Game events arrive through listeners added in OnCreate and removed
 * in OnDestroy; several of them end in TriggerPopup, which queues a hint and lets ShowTrigger lift
 * parts of the HUD into it and pause the run. SetChildBack undoes that and starts the next hint.
 * The queue is shared by the whole program and not held by one HUD, so it is emptied when a HUD is
 * destroyed. Popups go through OpenPopup, whose m_paused flag lets one open at a time until
 * Unpause is called.
 */
#include "game/hud/root/GameHUD.h"
#include "game/hud/root/GameHUDBoss.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/editions/ABTest.h"
#include "game/app/run/GameSceneController.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/tutorial/CNTaskList.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorialWidgets.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/features/videochests/VideoChestBuff.h"
#include "game/china/platform/KPXTool.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/ChinaEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Prefs.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/FuryRushToggled.h"
#include "game/hud/widgets/HUDThreatWarning.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(GameHUD, m_speedObject, m_pauseButton, m_miscGroup, m_fireRushGroup, m_mapButtonGodRays, m_toAutoDestroy,
         m_autoDestroyDelayFrames, OnPauseButton, OnMapButton, OnMissionsButton, Debug_ResetFireRush)
DESCRIBE(QuitPlayBackButtonHandler)

namespace {

/// The share of the screen's height, from its top, that the HUD keeps to: the flame's particles fade out below it.
constexpr float HUD_BAND = 1.f / 6.f;
constexpr std::string_view HUD_BAND_PROPERTY = "_HudBand";

/// The guided runs keep their talks and tips on screen when the game goes to the background.
bool ChinaTutorialAllowsPause() {
    using enum CNTutorialStep;
    // The steps are compared by their order in the enum: the whole stretch from
    // CNTUTORIAL_TALK_CHEST_2 to CNTUTORIAL_MAP_CLOSE, both ends included, refuses the pause, and
    // so do the two steps named singly. A step inserted into that stretch would refuse it too.
    const CNTutorialStep step = CNTutorialManager::SharedInstance().currentStep();
    return step != CNTUTORIAL_INSECONDGAME_D && step != CNTURORIAL_GOPAUSE &&
           (step < CNTUTORIAL_TALK_CHEST_2 || step > CNTUTORIAL_MAP_CLOSE);
}

/// Counted for the analytics of a run's end.
constexpr std::string_view TOURNAMENT_RUNS = "tournamentruns";

/// The hints waiting their turn, the one on show first; none twice.
std::deque<CNTutorialTriggerSteps> s_queue;
// True from the moment TriggerPopup starts a hint until SetChildBack closes it; meanwhile new
// hints only join the queue.
bool s_isdoqueue = false;

// A hint's template and the names of up to two HUD objects that are moved into it while it shows;
// an empty name stands for no part.
struct TriggerLayout {
    std::string_view path;
    std::string_view parts[2];
};

const TriggerLayout& LayoutOf(CNTutorialTriggerSteps step) {
    using enum CNTutorialTriggerSteps;
    static const std::map<CNTutorialTriggerSteps, TriggerLayout> layouts{
        {F_SCORE, {"CN/Prefabs/Triggers/T_SCORE", {"MultiplierGroup"}}},
        {F_DAMAGE, {"CN/Prefabs/Triggers/T_DAMAGE", {}}},
        {F_FIRE, {"CN/Prefabs/Triggers/T_FIRE", {"FireBarsGroup"}}},
        {F_FIREBARTIPS, {"CN/Prefabs/Triggers/T_FIREBAR", {"HealthBar", "SpeedBar"}}},
        {F_FIRETALK, {"CN/Prefabs/Triggers/T_FIRETALK", {"FireBarsGroup"}}},
        {F_DEATHTALK1, {"CN/Prefabs/Triggers/T_DEATHTALK1", {}}},
        {F_DEATHTALK2, {"CN/Prefabs/Triggers/T_DEATHTALK2", {}}},
        {F_CLASSIC_FIRSTDEATH, {"CN/Prefabs/Triggers/T_CLASSIC_FIRSTDEATH", {}}},
        {F_CLASSIC_DEATHTALK1, {"CN/Prefabs/Triggers/T_CLASSIC_DEATHTALK1", {}}},
        {F_CLASSIC_DEATHTALK2, {"CN/Prefabs/Triggers/T_CLASSIC_DEATHTALK2", {}}},
    };
    static const TriggerLayout none{};
    // A step without an entry gets the empty layout, whose empty path makes ShowTrigger load no
    // template. Both results are static, so the returned reference stays valid.
    const auto found = layouts.find(step);
    return found == layouts.end() ? none : found->second;
}

/// The hint on the bars names the boost bar as the HUD titles it for this dragon: the helicopter dragon's reads "开火".
void NameTheBoostBar(const SceneObject& hint) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return;
    const Ptr<SceneObject> line = hint.FindDescendant("fixed_line");
    if (!line) return;
    constexpr std::string_view TID = "TID_CNTUTORIAL_HINT_FIREBAR";
    // The bar's name is a text id, so that a change of language names it anew with the rest of the line.
    const std::string bar = player->data()->tidBoostAction();
    if (const Ptr<Localizer> localizer = line->GetComponent<Localizer>()) {
        localizer->Localize(TID, {bar});
    } else if (const Ptr<Text> text = line->GetComponent<Text>()) {
        // The lambda holds its own copy of the bar's id, so it can run again after this function
        // has returned, and it localises both texts anew on each run.
        ComposedText::Show(*text, [bar, TID] {
            const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
            return texts->Localize(TID, {texts->Localize(bar)});
        });
    }
}

void PauseRun(bool pause) {
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->PauseGame(pause, false);
}

/// Lets go of the pictures of a part of the HUD that stays hidden: they come back from their files if it shows.
void SetAsidePictures(const SceneObject& hidden) {
    for (const Image* image : hidden.GetComponentsInChildren<Image>(true)) {
        // An image may have no sprite, and a sprite no texture; both are skipped. What is let go
        // is the texture, so images cut from one atlas share the effect.
        if (const std::shared_ptr<Sprite>& sprite = image->sprite(); sprite && sprite->texture())
            sprite->texture()->SetAside();
    }
}

}  // namespace

void GameHUD::OnCreate() {
    m_debugSwitches.Listen(object(), m_speedObject);
    // Must be set before a hint can be triggered: the static TriggerPopup and SetChildBack reach
    // the HUD through InstanceManager.
    InstanceManager::setGameHUD(this);
    // A shader global belongs to no object and would outlast the HUD, which is why OnDestroy sets
    // it back to 0.
    Shader::globals().SetFloat(HUD_BAND_PROPERTY, HUD_BAND);
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &GameHUD::OnRevive});
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &GameHUD::OnGameStarted});
    Messenger::AddListener<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>({this, &GameHUD::OnTutorialTrigger});
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &GameHUD::OnRewardApplied});
    Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &GameHUD::OnDamageReceived});
    Messenger::AddListener<MessengerEvents::CN_FIRE_START_PARCITLE>({this, &GameHUD::OnFireReady});
    Messenger::AddListener<MessengerEvents::CN_FIRE_START>({this, &GameHUD::TriggerFire});
    Messenger::AddListener<MessengerEvents::GAME_SETTING_TOGGLED>({this, &GameHUD::OnGameSettingToggled});
    Messenger::AddListener<MessengerEvents::CN_VIDEO_CHEST_BUFF>({this, &GameHUD::RefreshBuffStrip});
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void GameHUD::OnDestroy() {
    // Cleared only if it still points here, so that a HUD created before this one was destroyed
    // keeps its registration.
    if (InstanceManager::gameHUD() == this) InstanceManager::setGameHUD(nullptr);
    Shader::globals().SetFloat(HUD_BAND_PROPERTY, 0.f);
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &GameHUD::OnRevive});
    Messenger::RemoveListener<MessengerEvents::GAME_STARTED>({this, &GameHUD::OnGameStarted});
    Messenger::RemoveListener<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>({this, &GameHUD::OnTutorialTrigger});
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &GameHUD::OnRewardApplied});
    Messenger::RemoveListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &GameHUD::OnDamageReceived});
    Messenger::RemoveListener<MessengerEvents::CN_FIRE_START_PARCITLE>({this, &GameHUD::OnFireReady});
    Messenger::RemoveListener<MessengerEvents::CN_FIRE_START>({this, &GameHUD::TriggerFire});
    Messenger::RemoveListener<MessengerEvents::GAME_SETTING_TOGGLED>({this, &GameHUD::OnGameSettingToggled});
    Messenger::RemoveListener<MessengerEvents::CN_VIDEO_CHEST_BUFF>({this, &GameHUD::RefreshBuffStrip});
    // A hint that a run took with it when it ended holds up no hint of a later run.
    s_queue.clear();
    s_isdoqueue = false;
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
    m_debugSwitches.StopListening();
}

void GameHUD::OnStart() {
    // Either corner may be missing from the template; what would hang on it is then left out.
    m_topLeft = object().FindDescendant("TopLeft");
    m_topRight = object().FindDescendant("TopRightVersionB");
    // The HUD is its own canvas, which fills the screen: its corners keep clear of a notch, the rest is in the middle.
    for (const Ref<SceneObject>& corner : {m_topLeft, m_topRight})
        if (corner) KPXTool::matchNotchSafeZone(RectTransform::Of(*corner).get());
    if (m_topRight) UseInstance(LEVEL_PATH, &m_topRight->transform(), 0.f, 0.f, 0.f);
    // Lit until a mummy's revive dims them.
    if (m_fireRushGroup) m_fireRushGroup->SetBool("enabled", true);
    // The missions open after a few runs, and a tournament has none.
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // A player who has finished fewer games than the setting asks for has the missions locked; at
    // exactly that number they are open.
    const bool missionsLocked = (user && user->gamesPlayed() < GameSettings::ENABLE_MISSIONS_AT_RUN()) ||
                                SceneController::mode() == SceneMode::TOURNAMENT;
    if (missionsLocked) {
        if (const Ptr<SceneObject> missions = object().FindDescendant("missions")) missions->SetActive(false);
    }
    // The run's missions just under the band of the top right, below the bars, once the goals have been shown.
    if (user && user->IsTutorialStepCompleted(TutorialStep::MISSIONS_INFO) &&
        SceneController::mode() != SceneMode::BONUS && m_topRight)
        if (const Ptr<SceneObject> list = UseInstance(CNTaskList::Path, &m_topRight->transform(), -232.f, -236.f, 0.f))
            list->setName("CNTaskList");
    // The first run reminds the player of the touch controls.
    if (user && !user->IsTutorialStepCompleted(TutorialStep::FIRST_RUN) &&
        SceneController::mode() != SceneMode::BONUS && m_miscGroup)
        m_controls = UseInstance(CNStep1::PATH, &m_miscGroup->transform(), 0.f, 0.f, 0.f);
    PlaceTopScore();
    PlaceFireControl();
    if (m_topLeft) {
        m_buffStrip = UseInstance(VideoChestBuff::PATH, &m_topLeft->transform(), 150.f, -800.f, 0.f).get();
        // The strip needs a first refresh here, because the listener reports only changes that
        // come after it was added.
        RefreshBuffStrip();
    }
}

bool GameHUD::controlsShowing() const {
    // The controls count as showing only if they were made for this run, are active along with
    // their parents, and their own step says so.
    if (!m_controls || !m_controls->activeInHierarchy()) return false;
    const Ptr<CNStep1> step = m_controls->GetComponent<CNStep1>();
    return step && step->Showing();
}

void GameHUD::RefreshBuffStrip() {
    const Ptr<SceneObject> strip = m_buffStrip;
    if (!strip) return;
    // An empty list hides the strip; UpdateData runs either way, so the strip's contents follow
    // the list even while it is hidden.
    const bool any = !KPXAdsManager::instance()->GetCurrentVideoChestBuffList().empty();
    strip->SetActive(any);
    if (const Ptr<VideoChestBuff> buffs = strip->GetComponent<VideoChestBuff>()) buffs->UpdateData();
}

// Under the coins, beside the clock.
void GameHUD::PlaceTopScore() {
    if (!m_topLeft) return;
    const Ptr<SceneObject> made = UseInstance(TOP_SCORE_PATH, &m_topLeft->transform(), 0.f, -166.f, 0.f);
    if (!made) return;
    made->transform().setLocalScale({0.85f, 0.85f, 1.f});
    const Ptr<HUDThreatWarning> threats = GetComponent<HUDThreatWarning>();
    // The score's rectangle is given to the threat warnings as a covered area, before it is
    // decided whether the score shows in this mode.
    if (const Ptr<RectTransform> rect = RectTransform::Of(*made); threats && rect) threats->AddCover(*rect);
    const SceneMode mode = SceneController::mode();
    // Counted here because OnStart places the score once for each HUD: a stored 4 becomes 5, and a
    // missing value counts as 0.
    if (mode == SceneMode::TOURNAMENT)
        Prefs::SetIntPlayer(TOURNAMENT_RUNS, Prefs::GetIntPlayer(TOURNAMENT_RUNS, 0) + 1);
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const bool shown = mode != SceneMode::TOURNAMENT && mode != SceneMode::BONUS && user;
    made->SetActive(shown);
    // The number is written to the second child, so a template with fewer than two children is
    // left as it is.
    if (!shown || made->children().size() < 2) return;
    // The text keeps its own id and only gets the high score as its parameter.
    if (const Ptr<Localizer> text = made->children()[1]->GetComponent<Localizer>())
        text->Localize(text->tid(), {StringUtils::FormatNumber(user->highScore)});
}

// Below the run's missions, in reach of the right thumb.
void GameHUD::PlaceFireControl() {
    if (!m_topRight) return;
    const Ptr<SceneObject> made =
        UseInstance(GameHUDBoss::FIRE_CONTROL_PATH, &m_topRight->transform(), -140.f, -720.f, 0.f);
    const Ptr<Button> button = made ? made->GetComponent<Button>() : nullptr;
    // Without a button m_fireControl stays empty, and OnGameSettingToggled then returns early.
    if (!button) return;
    m_fireControl = button.get();
    m_fireParticle = made->FindDescendant("CNFireGodRays").get();
    // A press takes a round trip: StartFireControl broadcasts CN_FIRE_START, and TriggerFire hears
    // it like any other listener and resets the look.
    button->onClick().Add({this, &GameHUD::StartFireControl});
    // The setting works in reverse: the button is shown while FIRE_CONTROL_ENABLED is off.
    const bool shown = !GameSettings::Get(GameSettings::FIRE_CONTROL_ENABLED);
    made->SetActive(shown);
    LookFireControl(false);
    // With the setting on, it stays hidden through the run unless the player turns the setting off, and its atlas
    // would otherwise be held from the level's first frames, its busiest.
    if (!shown) SetAsidePictures(*made);
}

void GameHUD::StartFireControl() {
    Messenger::Broadcast<MessengerEvents::CN_FIRE_START>();
}

void GameHUD::TriggerFire() {
    LookFireControl(false);
}

// The look itself lives in GameHUDBoss, so the button behaves alike in both HUDs.
void GameHUD::LookFireControl(bool ready) {
    GameHUDBoss::LookFireControl(m_fireControl.get(), m_fireParticle.get(), ready);
}

void GameHUD::OnGameSettingToggled(const std::string& settingId, bool value) {
    if (settingId != GameSettings::FIRE_CONTROL_ENABLED) return;
    const Ptr<Button> button = m_fireControl;
    if (!button) return;
    button->object().SetActive(!value);
    // Turning the setting on hides the button and puts out its rays, and nothing more is needed.
    // Turning it off shows the button again, and if a fury is already burning the look is set to
    // not ready.
    if (value) {
        if (const Ptr<SceneObject> rays = m_fireParticle) rays->SetActive(false);
        return;
    }
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonBreathBehaviour> breath = player ? player->breathBehaviour() : nullptr;
    if (breath && breath->IsFuryOn()) LookFireControl(false);
}

void GameHUD::OnRevive(ReviveReason reason) {
    // A mummy's revive dims the fire rush group; a later revive for another reason lights it
    // again.
    if (m_fireRushGroup) m_fireRushGroup->SetBool("enabled", reason != ReviveReason::MUMMY);
    if (CNTutorialManager::isTutorialClassicPreUse()) TriggerPopup(CNTutorialTriggerSteps::F_CLASSIC_FIRSTDEATH);
}

void GameHUD::OnRewardApplied(const Reward&, Transform*) {
    // Checked first, since rewards keep coming through the run and the player need not be looked
    // up once this hint has been seen.
    if (Prefs::Has(EnumName(CNTutorialTriggerSteps::F_FIRE))) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // The hint comes a little before the bar is full: at 0.84 nothing happens, at 0.85 it is
    // queued.
    if (player && player->furyProgression() >= 0.85f) TriggerPopup(CNTutorialTriggerSteps::F_FIRE);
}

void GameHUD::OnDamageReceived(float, DamageType, Transform* source) {
    // Damage without a source object brings up no hint.
    if (source) TriggerPopup(CNTutorialTriggerSteps::F_DAMAGE);
}

std::string_view GameHUD::TriggerTemplate(CNTutorialTriggerSteps step) {
    return LayoutOf(step).path;
}

bool GameHUD::TriggerWillShow(CNTutorialTriggerSteps step) {
    // A hint shows once per player, because ShowTrigger stores a key named after the step; in a
    // bonus run none shows.
    return SceneController::mode() != SceneMode::BONUS && !Prefs::Has(EnumName(step));
}

void GameHUD::TriggerPopup(CNTutorialTriggerSteps step) {
    if (!TriggerWillShow(step)) return;
    // Say F_DAMAGE is on show when F_FIRE arrives: F_FIRE joins the queue behind it and the call
    // returns at the flag. When F_DAMAGE closes, SetChildBack removes it and calls here with
    // F_FIRE, which is found in the queue, not added twice, and started.
    if (std::ranges::find(s_queue, step) == s_queue.end()) s_queue.push_back(step);
    if (s_isdoqueue) return;
    s_isdoqueue = true;
    if (const Ptr<GameHUD> hud = InstanceManager::gameHUD()) hud->StartRoutine(hud->ShowTrigger(s_queue.front()));
}

Routine GameHUD::ShowTrigger(CNTutorialTriggerSteps step) {
    // Marked as seen before the wait, so that the same event coming again during the wait or the
    // hint is refused by TriggerWillShow.
    Prefs::SetStringPlayer(EnumName(step), "OK");
    co_await Seconds(0.2f);
    // Forgets the parts of the hint before, or a hint without parts, such as F_DAMAGE, would take
    // them along.
    for (Ref<SceneObject>& part : m_child) part = nullptr;
    const TriggerLayout& layout = LayoutOf(step);
    const Ptr<SceneObject> source = layout.path.empty() ? nullptr : Resources::LoadTemplate(layout.path);
    // The hint is made under the HUD's own object, so it goes when the HUD does.
    g_temp = source ? source->Instantiate(&object()).get() : nullptr;
    if (g_temp) {
        g_temp->setName(source->name());
        for (size_t i = 0; i < std::size(m_child); ++i) {
            if (!layout.parts[i].empty()) m_child[i] = FindSceneObject(layout.parts[i]).get();
        }
        if (step == CNTutorialTriggerSteps::F_FIREBARTIPS) NameTheBoostBar(*g_temp);
        // The old parent has to be read before the parts move. Only the first part's is kept, so a
        // layout with two parts needs both to share one parent.
        m_oldparent = m_child[0] ? m_child[0]->parent().get() : nullptr;
        for (const Ref<SceneObject>& part : m_child)
            if (part) part->SetParent(g_temp.get());
    }
    // The run stops only now, after the short wait, and stays stopped until SetChildBack makes the
    // matching call.
    PauseRun(true);
}

void GameHUD::SetChildBack(bool needsetback) {
    const Ptr<GameHUD> hud = InstanceManager::gameHUD();
    if (hud && needsetback && hud->m_oldparent) {
        for (const Ref<SceneObject>& part : hud->m_child)
            if (part) part->SetParent(hud->m_oldparent.get());
    }
    // The largest index asks for the last place among the siblings, however many there are, after
    // the parts have been put back.
    if (const Ptr<SceneObject> currencies = FindSceneObject("CurrenciesHorizontalLayout"))
        currencies->setSiblingIndex(std::numeric_limits<int>::max());
    // The next hint waits before it pauses, so the run moves on briefly between two hints.
    PauseRun(false);
    if (!s_queue.empty()) s_queue.pop_front();
    // The finished hint leaves the queue and the flag is cleared before TriggerPopup is called;
    // with the flag still set, that call would return without starting the next hint.
    s_isdoqueue = false;
    if (!s_queue.empty()) TriggerPopup(s_queue.front());
}

void GameHUD::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::GAME_ENDED) {
        // The buffs of the video chests last one run.
        KPXAdsManager::instance()->ClearGameVideoChestBuff();
        return;
    }
    if (eventType != BroadcastEventType::FURY_RUSH_TOGGLED) return;
    // The cast holds only for this event type, so it has to stay below the check above.
    const auto& toggled = static_cast<const FuryRushToggled&>(info);
    // The start of a fire rush brings the hint on the bars, its end the talk about fire.
    TriggerPopup(toggled.activated ? CNTutorialTriggerSteps::F_FIREBARTIPS : CNTutorialTriggerSteps::F_FIRETALK);
    // A mega fire rush counts at its start and again at its end.
    if (toggled.type == BreathType::Mega)
        KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::DRAGON_SUPER_FIRE, "", "", 1);
}

void GameHUD::OnFrame() {
    if (m_gameStarted && m_autoDestroyDelayFrames >= 0) {
        // Counts frames from the start of the run: a delay of 3 goes 2, 1, 0 and destroys the
        // components on the third frame; 0 and 1 both act on the first. Then -1 switches the
        // countdown off for good, as does a negative delay from the start.
        if (--m_autoDestroyDelayFrames <= 0) {
            for (Ref<Component>& component : m_toAutoDestroy) {
                if (component) component->Destroy();
                component = nullptr;
            }
            m_autoDestroyDelayFrames = -1;
        }
    }
    // While a popup is open the keys belong to it. The countdown above stands before this line so
    // that it runs on during a pause.
    if (m_paused) return;
    const Pad* pad = Input::activePad();
    if (!pad) return;
    // Held, not just pressed: if pausing is not allowed at the press, as during a change of area,
    // the pause opens as soon as it is, provided the control is still down. It also takes
    // precedence over the map.
    if (pad->IsHeld(PadControl::Command)) {
        if (CanPause()) OnPauseButton();
    } else if (pad->WasPressed(PadControl::Action4)) {
        OnMapButton();
    }
}

void GameHUD::OnAppPause(bool paused) {
    // Acts only on going to the background; coming back leaves the popup open for the player to
    // close.
    if (paused && CanPause() && ChinaTutorialAllowsPause()) OnPauseButton();
}

bool GameHUD::CanPause() const {
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    // A missing pause button does not forbid pausing, but one that cannot be pressed does. The run
    // itself must exist, be running and not be changing area.
    return !m_paused && (!m_pauseButton || m_pauseButton->interactable()) && run && run->state() == RunState::RUNNING &&
           !run->isSwitchingArea();
}

void GameHUD::OnPauseButton() {
    // A bonus run has no pause menu: its pause leads straight to the question about leaving.
    OpenPopup(SceneController::mode() == SceneMode::BONUS ? EXIT_RUN_POPUP : PAUSE_POPUP);
    KPXAdsManager::instance()->ShowInterstitalGamePauseAds();
}

void GameHUD::OnMapButton() {
    // OpenPopup checks this as well, but here it also keeps a press during a pause from unlocking
    // the map.
    if (m_paused) return;
    if (m_mapButtonGodRays) m_mapButtonGodRays->SetActive(false);
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // The first press unlocks the map if the test is on; mapDiscovered is then set, so later
    // presses only open it.
    if (user && !user->mapDiscovered && ABTest::Evaluate(ABTest::Test::INITIAL_MAP_COUNTDOWN_TRIGGER_BY_PLAYER)) {
        user->mapDiscovered = true;
        user->UnlockMap();
    }
    OpenPopup(MAP_POPUP);
}

void GameHUD::OnMissionsButton() {
    OpenPopup(MISSIONS_POPUP);
}

void GameHUD::OpenPopup(std::string_view path) {
    if (m_paused) return;
    // Set before the popup opens, so that a second request made during the opening is turned away.
    // If no popup comes, it is cleared again, or no key or button would work for the rest of the
    // run.
    m_paused = true;
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(path);
    if (!popup) {
        m_paused = false;
        return;
    }
    // Removing first keeps a single Unpause on the controller, even if the same one is handed out
    // for a second opening.
    popup->OnClosePostAnimation.Remove({this, &GameHUD::Unpause});
    popup->OnClosePostAnimation.Add({this, &GameHUD::Unpause});
}

void GameHUD::Debug_ResetFireRush() {
    HUDDebugSwitches::FillDragonFury();
}

Ptr<SceneObject> GameHUD::UseInstance(std::string_view path, Transform* parent, float x, float y, float z) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    if (!source) return nullptr;
    // The scale and position are set after the copy has its parent, so the offsets are measured in
    // the parent's space and replace those of the template.
    const Ptr<SceneObject> copy = source->Instantiate(parent ? &parent->object() : nullptr);
    copy->transform().setLocalScale({1.f, 1.f, 1.f});
    copy->transform().setLocalPosition({x, y, z});
    return copy;
}

Ptr<SceneObject> GameHUD::FindSceneObject(std::string_view name) {
    // Starts from the HUD's object as found by name in the scenes, so it needs no GameHUD
    // instance; it returns null if either search fails.
    const Ptr<SceneObject> hud = Scenes::FindObject(NAME);
    if (!hud) return nullptr;
    return hud->FindDescendant(name);
}

// The back key.

void QuitPlayBackButtonHandler::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
    Messenger::AddListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &QuitPlayBackButtonHandler::OnLeavingArea});
    Messenger::AddListener<MessengerEvents::PLAYER_ENTERING_AREA>({this, &QuitPlayBackButtonHandler::OnEnteringArea});
}

void QuitPlayBackButtonHandler::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
    Messenger::RemoveListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &QuitPlayBackButtonHandler::OnLeavingArea});
    Messenger::RemoveListener<MessengerEvents::PLAYER_ENTERING_AREA>(
        {this, &QuitPlayBackButtonHandler::OnEnteringArea});
}

void QuitPlayBackButtonHandler::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // The back key is taken only between the loading of the level and the end of the run.
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED) Register();
    if (eventType == BroadcastEventType::GAME_ENDED) Unregister();
}

void QuitPlayBackButtonHandler::Trigger() {
    // The area events set this flag, so the key does nothing while the player is between two
    // areas.
    if (m_changingArea) return;
    if (SceneController::mode() == SceneMode::BOSS) {
        const Ptr<GameHUDBoss> boss = InstanceManager::gameHUDBoss();
        // In a boss run the key asks about ending the run, while elsewhere it opens the pause; in
        // both cases the HUD's own CanPause decides.
        if (boss && boss->CanPause()) boss->OnEndGameButton();
        return;
    }
    const Ptr<GameHUD> hud = InstanceManager::gameHUD();
    if (hud && hud->CanPause()) hud->OnPauseButton();
}

}  // namespace game
