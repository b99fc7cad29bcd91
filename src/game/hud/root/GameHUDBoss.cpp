/*
 * Runs the HUD of a boss fight from two sources: events, which switch the phase text, the life bar
 * and the manual fire button, and a per-frame check that redraws the boss's health when it
 * changes. The initial phase event finds the boss and sets the health total, and health is not
 * polled before that. The exit button, the pad and the app going to the background all end in the
 * same confirmation popup, and one paused flag keeps a second from opening until the first has
 * closed. The fire button is held in static references, so the HUD that started last owns them.
 */
#include "game/hud/root/GameHUDBoss.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/bosses/boss/BossController.h"
#include "game/bosses/boss/BossLifeBar.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(GameHUDBoss, m_speedObject, m_pauseButton, m_miscGroup, m_fireRushGroup, m_toAutoDestroy,
         m_autoDestroyDelayFrames, m_bossPhase, m_bossHP, m_bossName, m_bossLevel, m_bossLifeBar, OnEndGameButton,
         Debug_ResetFireRush)

void GameHUDBoss::OnCreate() {
    m_debugSwitches.Listen(object(), m_speedObject);
    InstanceManager::setGameHUDBoss(this);
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &GameHUDBoss::OnRevive});
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &GameHUDBoss::OnGameStarted});
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &GameHUDBoss::OnBossPhaseEnter});
    Messenger::AddListener<MessengerEvents::CN_FIRE_START_PARCITLE>({this, &GameHUDBoss::OnFireReady});
    Messenger::AddListener<MessengerEvents::CN_FIRE_START>({this, &GameHUDBoss::OnFireStart});
    m_isBossSpawned = false;
    m_bossHP_previous = -1.f;
    if (const Ptr<Text> hp = m_bossHP) hp->object().SetActive(true);
    // The text reads as phase 1 until a phase event replaces it.
    SetPhaseText("TID_BOSS_PHASE", {"1"});
}

void GameHUDBoss::OnDestroy() {
    // Cleared only if this HUD is still the registered one, so that destroying an old HUD does not
    // unregister its successor.
    if (InstanceManager::gameHUDBoss().get() == this) InstanceManager::setGameHUDBoss(nullptr);
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &GameHUDBoss::OnRevive});
    Messenger::RemoveListener<MessengerEvents::GAME_STARTED>({this, &GameHUDBoss::OnGameStarted});
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &GameHUDBoss::OnBossPhaseEnter});
    Messenger::RemoveListener<MessengerEvents::CN_FIRE_START_PARCITLE>({this, &GameHUDBoss::OnFireReady});
    Messenger::RemoveListener<MessengerEvents::CN_FIRE_START>({this, &GameHUDBoss::OnFireStart});
    m_debugSwitches.StopListening();
}

void GameHUDBoss::Debug_ResetFireRush() {
    HUDDebugSwitches::FillDragonFury();
}

void GameHUDBoss::OnStart() {
    // Lit until a mummy's revive dims them, as in a run.
    if (m_fireRushGroup) m_fireRushGroup->SetBool("enabled", true);
    m_topRight = object().FindDescendant("TopRight").get();
    // A missing "TopRight" or template yields null here, and both static references are then
    // emptied rather than left pointing at an earlier HUD's button.
    const Ptr<SceneObject> made = UseInstance(FIRE_CONTROL_PATH, m_topRight.get(), {33.f, -800.f, 0.f});
    const Ptr<Button> button = made ? made->GetComponent<Button>() : nullptr;
    fire_control = button.get();
    fire_particle = made ? made->FindDescendant("CNFireGodRays").get() : nullptr;
    if (!button) return;
    button->onClick().Add({this, &GameHUDBoss::StartFireControl});
    // The button is shown when this setting is off and hidden when it is on. It is made in both
    // cases, so the event handlers can go on updating its look.
    made->SetActive(!GameSettings::Get(GameSettings::FIRE_CONTROL_ENABLED));
    LookFireControl(fire_control.get(), fire_particle.get(), false);
}

// Returns null if the template cannot be loaded or there is no parent. Scale and position are set
// after parenting, so they are relative to the parent.
Ptr<SceneObject> GameHUDBoss::UseInstance(std::string_view path, SceneObject* parent, Vec3 localPosition) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    if (!source || !parent) return nullptr;
    const Ptr<SceneObject> made = source->Instantiate(parent);
    made->transform().setLocalScale(Vec3::one);
    made->transform().setLocalPosition(localPosition);
    return made;
}

void GameHUDBoss::StartFireControl() {
    // The tap does not change the button itself: this HUD also listens to the broadcast, and
    // OnFireStart gives the spent look. A fire started by any other sender of the event therefore
    // dims the button in the same way.
    Messenger::Broadcast<MessengerEvents::CN_FIRE_START>();
}

void GameHUDBoss::OnFireReady(bool) {
    // The flag that comes with the event is not read; its arrival alone makes the button ready.
    LookFireControl(fire_control.get(), fire_particle.get(), true);
}

void GameHUDBoss::OnFireStart() {
    LookFireControl(fire_control.get(), fire_particle.get(), false);
}

// Without a button nothing is changed, not even the rays; the rays, the rect and the image are
// each optional.
void GameHUDBoss::LookFireControl(Button* button, SceneObject* rays, bool ready) {
    if (!button) return;
    if (const Ptr<RectTransform> rect = RectTransform::Of(button->object()))
        rect->setSizeDelta(ready ? Vec2{260.f, 260.f} : Vec2{220.f, 220.f});
    if (rays) rays->SetActive(ready);
    button->setInteractable(ready);
    if (const Ptr<Image> image = button->GetComponent<Image>())
        image->setSprite(Resources::Load<Sprite>(ready ? FIRE_ENABLED_SPRITE : FIRE_DISABLED_SPRITE));
}

void GameHUDBoss::SetPhaseText(std::string tid, std::vector<std::string> parameters) {
    const Ptr<Text> phase = m_bossPhase;
    if (!phase) return;
    // The closure owns its copies of the id and the parameters, because it is run again when the
    // language changes, long after this call has returned.
    ComposedText::Show(*phase, [tid = std::move(tid), parameters = std::move(parameters)] {
        return LocalizationManager::SharedInstance()->Localize(tid, parameters);
    });
}

void GameHUDBoss::OnFrame() {
    // Counts frames only once the game has started. With the default of 1 the components go on the
    // first such frame, with 3 on the third. The counter is then set to -1, which fails the first
    // test and keeps the clean-up from running twice.
    if (m_gameStarted && m_autoDestroyDelayFrames >= 0 && --m_autoDestroyDelayFrames <= 0) {
        m_autoDestroyDelayFrames = -1;
        for (Ref<Component>& component : m_toAutoDestroy) {
            if (component) component->Destroy();
            component = nullptr;
        }
    }
    if (!m_paused) {
        if (const Pad* pad = Input::activePad(); pad && pad->IsHeld(PadControl::Command)) OnEndGameButton();
    }
    const Ptr<BossController> boss = m_bossController;
    if (!m_isBossSpawned || !boss) return;
    const float health = boss->GetHealth();
    // Health is compared with the last value drawn, so the text is formatted and the bar updated
    // only on a change.
    if (health == m_bossHP_previous) return;
    m_bossHP_previous = health;
    if (const Ptr<Text> hp = m_bossHP) hp->setText(fmt::format("{} / {}", health, m_bossHP_total));
    if (const Ptr<BossLifeBar> bar = m_bossLifeBar) bar->SetHp(health);
}

void GameHUDBoss::OnAppPause(bool paused) {
    if (paused && CanPause()) OnEndGameButton();
}

bool GameHUDBoss::CanPause() const {
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    const Ptr<Button> button = m_pauseButton;
    // A pause button that is missing or not interactable also keeps the popup from opening when
    // the app goes to the background.
    return !m_paused && button && button->interactable() && run && run->state() == RunState::RUNNING;
}

void GameHUDBoss::OnEndGameButton() {
    if (m_paused) return;
    // Raised before the popup is opened and lowered again if none comes, since without a popup
    // nothing would call Unpause and the HUD would count as paused for good.
    m_paused = true;
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(EXIT_RUN_POPUP);
    if (!popup) {
        m_paused = false;
        return;
    }
    Transform& place = popup->transform();
    place.setLocalPosition({place.localPosition().x, place.localPosition().y, -1000.f});
    // Removing before adding leaves a single registration, even if the popup manager hands back a
    // popup that was used before.
    popup->OnClosePostAnimation.Remove({this, &GameHUDBoss::Unpause});
    popup->OnClosePostAnimation.Add({this, &GameHUDBoss::Unpause});
}

void GameHUDBoss::OnRevive(ReviveReason reason) {
    // A mummy revive turns the flag off, and a later revive for another reason turns it on again.
    if (m_fireRushGroup) m_fireRushGroup->SetBool("enabled", reason != ReviveReason::MUMMY);
}

void GameHUDBoss::OnBossPhaseEnter(BossPhaseId phaseId) {
    const Ptr<BossLifeBar> bar = m_bossLifeBar;
    const Ptr<ShowHideAnimator> barAnimator = bar ? bar->GetComponent<ShowHideAnimator>() : nullptr;
    switch (phaseId) {
        case BossPhaseId::PHASE_INIT: {
            m_bossController = Scenes::FindComponent<BossController>();
            SetPhaseText("TID_BOSS_PHASE_SLEEPING");
            const Ptr<BossController> boss = m_bossController;
            // This flag opens the health check in OnFrame. If no boss is found it stays false, and
            // only the phase text has changed.
            m_isBossSpawned = static_cast<bool>(boss);
            if (!boss) return;
            // The last drawn value starts at the maximum, matching the text written next, so
            // OnFrame leaves the text alone until health differs from it.
            m_bossHP_total = m_bossHP_previous = boss->GetMaxHealth();
            if (const Ptr<Text> hp = m_bossHP) hp->setText(fmt::format("{} / {}", m_bossHP_total, m_bossHP_total));
            if (bar) {
                const std::array<float, 3> shares = boss->GetHpRatePerPhase();
                bar->Initialize(static_cast<int>(m_bossHP_total), shares);
                // The bar is set up with its total and phase shares before it is given a current
                // value, and then stays inactive until the first fighting phase.
                bar->SetHp(boss->GetHealth());
                bar->object().SetActive(false);
            }
            const Definition config =
                DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, boss->GetSku());
            // Without a definition for the boss only the name is left as it was; the level comes
            // from the boss itself.
            if (const Ptr<Localizer> name = m_bossName; name && config) name->Localize(config->Get("tidName"));
            if (const Ptr<Localizer> level = m_bossLevel)
                level->Localize("TID_BOSS_LEVEL", {std::to_string(boss->GetDifficultyLevel())});
            if (barAnimator) barAnimator->Hide(false);
            break;
        }
        case BossPhaseId::PHASE_1:
        case BossPhaseId::PHASE_2:
        case BossPhaseId::PHASE_3:
            // The number shown is the enumerator's own value, so renumbering the phases would
            // change the text.
            SetPhaseText("TID_BOSS_PHASE", {std::to_string(static_cast<int>(phaseId))});
            // The bar was deactivated in the initial phase, so it is activated before its animator
            // is asked to show it.
            if (bar) bar->object().SetActive(true);
            if (barAnimator) barAnimator->Show();
            break;
        case BossPhaseId::PHASE_BOSS_DEAD:
            SetPhaseText("TID_BOSS_PHASE_DEAD");
            if (barAnimator) barAnimator->Hide();
            break;
    }
}

}  // namespace game
