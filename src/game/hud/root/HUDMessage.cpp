/*
 * Puts short messages on the HUD in answer to game events, one at a time among those that share a
 * system. A HUDMessage subscribes on enabling to what its type calls for; the handler prepares the
 * text and calls Show, which asks the HUDMessageSystem for leave. OnShow then makes the system
 * clear the other messages and note the new current one, and OnHide frees the place. Hiding has
 * two stages: Hide ends the message's turn, and OnHideMessage switches its parts off after the
 * exit. The multiplier's cheer, the damage text and the missions' badge listen for themselves and
 * bypass the system.
 */
#include "game/hud/root/HUDMessage.h"

#include "game/hud/popups/PopupInGame.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/ActiveTournament.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/features/videochests/PopupGameVideoChest.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/GoalEvents.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/events/WorldEvents.h"
#include "game/dragon/DragonHealthModifier.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/FuryRushToggled.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/roster/DragonTier.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UINotification.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/spatial/ZoneTrigger.h"

namespace game {

DESCRIBE(HUDMessage::BoostMessageSetup, initialDelay, messageDuration, respawnInterval, requiredBoostDuration)
DESCRIBE(HUDMessage, m_type, m_priority, m_messageSystem, m_repeatType, m_hideMode, m_idleDuration, m_onlyFirstTime,
         m_boostMessageSetup, m_boostMessageTutorialSetup, OnHideMessage, OnToggleMessage, OnStartBirthdayMode,
         OnBoostToggled)
DESCRIBE(HUDMessageSystem)
DESCRIBE(HUDMultiplierMessage, m_text)
DESCRIBE(HUDDamageMessage, m_text)
DESCRIBE(HUDMissionCompletedNotification, m_notification)

namespace {

constexpr float VIDEO_CHEST_DELAY = 0.5f;  // real seconds

std::string Localize(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

/// The text id of the damage text of the entity that `source` carries, or empty.
std::string DamageFeedbackOf(Transform* source) {
    if (!source) return {};
    const Ptr<Entity> entity = source->object().GetComponent<Entity>();
    return entity ? entity->feedbackData().GetFeedbackTid(FeedbackData::Type::DAMAGE) : std::string();
}

/// Writes a text id in capitals on `label`, again at every change of language.
void ShowUpperCase(Text& label, std::string tid) {
    // The closure owns the id, because the text is composed again long after this call has
    // returned.
    ComposedText::Show(
        label, [tid = std::move(tid)] { return Localizer::ApplyCase(Localizer::Case::UPPER_CASE, Localize(tid)); });
}

template <MessengerEvents event, class Target, class Method>
void Subscribe(bool add, Target* target, Method method) {
    // Both branches build the listener from the same target and method, so that a removal matches
    // the earlier addition.
    add ? Messenger::AddListener<event>({target, method}) : Messenger::RemoveListener<event>({target, method});
}

}  // namespace

// A message.

void HUDMessage::OnCreate() {
    m_anim = GetComponent<Animator>();
    m_rootText = GetComponent<Text>();
    m_visible = false;
    // Joining lets the system hear this message's OnShow and OnHide. A message without a system
    // shows without regard to priority.
    if (m_messageSystem) m_messageSystem->Add(this);
    m_messageDuration = m_idleDuration;
    if (m_type == Type::BOOST_REMINDER) {
        const Ptr<UserProfile> user = UsersManager::currentUser();
        const bool taught = user && user->IsTutorialStepCompleted(TutorialStep::BOOST);
        // Until the boost step of the tutorial is completed, or when there is no user, the
        // reminder runs on the tutorial's timings.
        m_currentBoostSetup = taught ? m_boostMessageSetup : m_boostMessageTutorialSetup;
        m_messageDuration = m_currentBoostSetup.messageDuration;
        m_boostingTimer = m_currentBoostSetup.requiredBoostDuration;
        m_boostSpawnTimer = m_currentBoostSetup.initialDelay;
    }
    m_isBoosting = false;
    m_hasEverPerformedAction = false;
}

void HUDMessage::OnStart() {
    SetChildrenVisible(false);
    TakeDragonTexts();
}

void HUDMessage::TakeDragonTexts() {
    // Tried at the start and again just before the texts are needed, because the player's data may
    // not be there yet. The flag is set only once the data is found, so a failed try can be
    // repeated.
    if (m_dragonTextsTaken) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Shared<IDragonData> data = player ? player->data() : nullptr;
    if (!data) return;
    m_dragonTextsTaken = true;
    if (m_type == Type::BOOST_REMINDER) m_defaultTid = data->tidBoostReminder();
    if (m_type == Type::FIRE_RUSH || m_type == Type::MEGA_FIRE_RUSH) {
        if (const Ptr<SceneObject> fire = object().FindDescendant("TextFire")) {
            if (const Ptr<Text> text = fire->GetComponent<Text>()) ShowUpperCase(*text, data->tidFire1Line());
        }
    }
}

void HUDMessage::OnSurvivalBonus() {
    if (const Ptr<SceneObject> amount = object().FindDescendant("Amount")) {
        if (const Ptr<Text> text = amount->GetComponent<Text>()) {
            // What the minutes have earned so far; too few coins yet earn nothing, and no "+0" is promised.
            const int bonus = RewardManager::instance()->CalculateSurvivalBonus();
            text->setText(bonus > 0 ? "+" + UIConstants::GetIconString(bonus, UIConstants::IconType::COINS,
                                                                       UIConstants::IconAlignment::LEFT)
                                    : std::string());
        }
    }
    Show();
}

void HUDMessage::OnBossPhaseChangedEnd(BossPhaseId phase) {
    // Each of the three shows only for the phase of its own number.
    const int number = static_cast<int>(m_type) - static_cast<int>(Type::BOSS_PHASE_1) + 1;
    if (static_cast<int>(phase) == number) Show();
}

void HUDMessage::OnEnable() {
    Listen(true);
    if (m_hideMode == HideMode::TIMER)
        Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &HUDMessage::OnGameStarted});
}

void HUDMessage::OnDisable() {
    Listen(false);
    if (m_hideMode == HideMode::TIMER)
        Messenger::RemoveListener<MessengerEvents::GAME_STARTED>({this, &HUDMessage::OnGameStarted});
}

// One switch serves both adding and removing, so the two cannot drift apart. m_type must stay the
// same while the message is enabled, or the removal would look for the wrong listener.
void HUDMessage::Listen(bool add) {
    // The event is a template argument that no parameter reveals, so the cases below have to spell
    // out the call as plain.operator()<EVENT>().
    const auto plain = [&]<MessengerEvents event>() { Subscribe<event>(add, this, &HUDMessage::OnPlainEvent); };
    const auto broadcast = [&](BroadcastEventType event) {
        add ? Broadcaster::AddListener(event, this) : Broadcaster::RemoveListener(event, this);
    };
    using enum MessengerEvents;
    switch (m_type) {
        case Type::LEVEL_UP: Subscribe<DRAGON_LEVEL_UP>(add, this, &HUDMessage::OnLevelUp); break;
        case Type::SURVIVAL_BONUS: Subscribe<SURVIVAL_BONUS_ACHIEVED>(add, this, &HUDMessage::OnSurvivalBonus); break;
        // Where several types share one event, as here and for the fury rushes, the shields and
        // the boss phases, each message hears it and its handler decides by type.
        case Type::HEALTH_EATMORE:
        case Type::HEALTH_STARVING:
        case Type::HEALTH_CRITICAL:
            Subscribe<PLAYER_HEALTH_MODIFIER_CHANGED>(add, this, &HUDMessage::OnHealthModifierChanged);
            break;
        case Type::NEED_BIGGER_DRAGON:
            Subscribe<BIGGER_DRAGON_NEEDED>(add, this, &HUDMessage::OnBiggerDragonNeeded);
            break;
        case Type::MISSION_COMPLETED: Subscribe<MISSION_COMPLETED>(add, this, &HUDMessage::OnMissionCompleted); break;
        case Type::CHEST_FOUND: Subscribe<CHEST_COLLECTED>(add, this, &HUDMessage::OnChestCollected); break;
        case Type::BOOST_REMINDER: broadcast(BroadcastEventType::BOOST_TOGGLED); break;
        case Type::FIRE_RUSH:
        case Type::MEGA_FIRE_RUSH: broadcast(BroadcastEventType::FURY_RUSH_TOGGLED); break;
        case Type::EGG_FOUND: Subscribe<EGG_COLLECTED>(add, this, &HUDMessage::OnEggCollected); break;
        case Type::EGG_INVENTORY_FULL: Subscribe<EGG_COLLECTED_FAIL>(add, this, &HUDMessage::OnEggCollected); break;
        case Type::BREAK_OBJECT_BIGGER_DRAGON: plain.operator()<BREAK_OBJECT_BIGGER_DRAGON>(); break;
        case Type::BREAK_OBJECT_NEED_TURBO: plain.operator()<BREAK_OBJECT_NEED_TURBO>(); break;
        case Type::SHIELD_POISON_LOST:
        case Type::SHIELD_MINE_LOST: Subscribe<PLAYER_LOST_SHIELD>(add, this, &HUDMessage::OnShieldLost); break;
        case Type::KEY_FOUND: plain.operator()<TICKET_COLLECTED>(); break;
        case Type::KEY_LIMIT: plain.operator()<TICKET_COLLECTED_FAIL>(); break;
        case Type::BREAK_OBJECT_SHALL_NOT_PASS: plain.operator()<BREAK_OBJECT_SHALL_NOT_PASS>(); break;
        case Type::DAMAGE_RECEIVED: Subscribe<PLAYER_DAMAGE_RECEIVED>(add, this, &HUDMessage::OnDamageReceived); break;
        case Type::MISSION_ZONE: Subscribe<MISSION_ZONE>(add, this, &HUDMessage::OnMissionZone); break;
        case Type::BREAK_OBJECT_WITH_FIRE: plain.operator()<BREAK_OBJECT_WITH_FIRE>(); break;
        case Type::BOOST_SPACE: plain.operator()<BOOST_SPACE>(); break;
        case Type::TIMES_UP: plain.operator()<TIMES_UP>(); break;
        case Type::TARGET_REACHED: Subscribe<TARGET_REACHED>(add, this, &HUDMessage::OnTargetReached); break;
        case Type::BREAK_OBJECT_TO_OPEN: plain.operator()<BREAK_OBJECT_TO_OPEN>(); break;
        case Type::HAPPY_BIRTHDAY: broadcast(BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE); break;
        case Type::BOSS_TUTORIAL_FIRERUSH_TO_DAMAGE: plain.operator()<BOSS_TUTORIAL_FIRERUSH_DAMAGE>(); break;
        case Type::BOSS_TUTORIAL_BOOST_LAVA_ROCK: plain.operator()<BOSS_TUTORIAL_BOOST_LAVA_ROCK>(); break;
        case Type::BOSS_PHASE_1:
        case Type::BOSS_PHASE_2:
        case Type::BOSS_PHASE_3:
            Subscribe<BOSS_PHASE_CHANGED_END>(add, this, &HUDMessage::OnBossPhaseChangedEnd);
            break;
        case Type::BONUS_SOLVE_PUZZLE: plain.operator()<BREAK_OBJECT_PUZZLE>(); break;
        case Type::BONUS_LASER_TRAP: Subscribe<BONUS_LASER_TRAP>(add, this, &HUDMessage::OnLaserTrap); break;
        case Type::BONUS_LASER_TRAP_FEEDBACK: plain.operator()<BONUS_LASER_TRAP_FEEDBACK>(); break;
        case Type::BONUS_FEEDBACK_FENCES: plain.operator()<BONUS_LEVEL_FEEDBACK_FENCES>(); break;
        case Type::BONUS_FIRE_RUSH: plain.operator()<BONUS_LEVEL_FIRE_RUSH>(); break;
        // No event is bound to these two types.
        case Type::POISON:
        case Type::OLD_DRUNK: break;
    }
}

// Answers whether the message is on show afterwards; it is false only when the system turns the
// message down. A message already visible does not ask again: by its repeat type it is left alone,
// has its timer refilled, or falls through and plays its entrance once more.
bool HUDMessage::Show() {
    if (m_visible) {
        if (m_repeatType == RepeatType::IGNORE) return true;
        if (m_repeatType == RepeatType::RESTART_TIMER) {
            m_hideTimer = m_messageDuration;
            return true;
        }
    } else if (m_messageSystem && !m_messageSystem->RequestShow(this)) {
        return false;
    }
    SetChildrenVisible(true);
    m_visible = true;
    if (m_anim) {
        // An exit still pending from an earlier Hide must not follow the new entrance.
        m_anim->ResetTrigger("out");
        m_anim->SetTrigger("in");
        m_anim->SetBool("out_auto", m_hideMode == HideMode::ANIMATION);
    }
    // Filled in every hide mode, but OnFrame counts it down only in the TIMER mode.
    m_hideTimer = m_messageDuration;
    OnShow.Invoke(this);
    return true;
}

// `outDone` says that no exit is to be played, so the out trigger is left unset. The children stay
// on either way, to be seen during the exit; OnHideMessage or GiveWay switches them off.
void HUDMessage::Hide(bool outDone) {
    if (!m_visible) return;
    // Cleared before OnHide is invoked, so that a handler which hides the message again ends at
    // the check above.
    m_visible = false;
    m_hideTimer = 0.f;
    if (m_anim) {
        m_anim->ResetTrigger("in");
        if (!outDone) m_anim->SetTrigger("out");
    }
    OnHide.Invoke(this);
    // The wait for the next reminder runs from the moment this one goes.
    if (m_type == Type::BOOST_REMINDER) m_boostSpawnTimer = m_currentBoostSetup.respawnInterval;
}

void HUDMessage::OnHideMessage() {
    // In the ANIMATION mode the message's turn ends here, with its exit already played. The check
    // after it leaves the parts on if the message was shown again while it was going out.
    if (m_hideMode == HideMode::ANIMATION) Hide(true);
    if (!m_visible) SetChildrenVisible(false);
}

// Clears the message from the screen at once, whether it is still visible or already on its way
// out. In the second case Hide returns early, and the out trigger set before has to be taken back
// here.
void HUDMessage::GiveWay() {
    Hide(true);
    if (m_anim) m_anim->ResetTrigger("out");
    SetChildrenVisible(false);
}

void HUDMessage::SetChildrenVisible(bool visible) {
    // m_onScreen tells whether the parts are switched on, which outlasts m_visible by the length
    // of the exit. The object itself stays active, since disabling it would end its subscriptions;
    // that is why a text on the root is disabled as a component.
    m_onScreen = visible;
    for (SceneObject* child : object().children()) child->SetActive(visible);
    if (m_rootText) m_rootText->setEnabled(visible);
}

Ptr<Text> HUDMessage::MainText() const {
    if (m_rootText) return m_rootText;
    // Handlers such as OnDamageReceived write the text before Show switches the children on, so
    // the label has to be found in a hidden message too.
    return object().GetComponentInChildren<Text>(true);
}

void HUDMessage::SetText(std::function<std::string()> compose) {
    if (const Ptr<Text> label = MainText()) ComposedText::Show(*label, std::move(compose));
}

// Each parameter is itself a text id and is localized before it goes into the line. A plain value,
// such as a number, needs the overload that takes a closure, as in OnLaserTrap.
void HUDMessage::SetText(std::string tid, std::vector<std::string> parameters) {
    SetText([tid = std::move(tid), parameters = std::move(parameters)] {
        std::vector<std::string> written;
        for (const std::string& parameter : parameters) written.push_back(Localize(parameter));
        return Localize(tid, written);
    });
}

void HUDMessage::OnFrame() {
    if (!m_gameStarted) return;
    if (m_hideMode == HideMode::TIMER && m_hideTimer > 0.f) {
        m_hideTimer -= Time::Delta();
        if (m_hideTimer <= 0.f) Hide(false);
    }
    // The reminder's work ends for good once a long enough boost has been made.
    if (m_type != Type::BOOST_REMINDER || m_hasEverPerformedAction) return;
    m_boostSpawnTimer -= Time::Delta();
    if (m_isBoosting) {
        // Counts one unbroken boost, since OnBoostToggled refills it at every toggle: with 2
        // seconds required, boosts of 1.5 and 1 second do not add up.
        m_boostingTimer -= Time::Delta();
        if (m_boostingTimer > 0.f) return;
        // The praise and the tutorial step belong to a boost made while the reminder is on show.
        // One made at another time only ends the reminders.
        if (m_visible) {
            m_messageDuration = m_boostMessageSetup.messageDuration;
            SetText("TID_FEEDBACK_TUTO_BOOST_SUCCESS", {});
            Show();
            UsersManager::currentUser()->SetTutorialStepCompleted(TutorialStep::BOOST, true);
        }
        m_hasEverPerformedAction = true;
    } else if (m_boostSpawnTimer <= 0.f) {
        TakeDragonTexts();
        // A message on show keeps its words; the reminder is written only before it appears.
        if (!m_visible) {
            if (const Ptr<Text> label = MainText()) ShowUpperCase(*label, m_defaultTid);
        }
        // When the system refuses, the timer stays at or below zero and the reminder asks again in
        // the next frame.
        if (Show()) m_boostSpawnTimer = m_currentBoostSetup.respawnInterval;
    }
}

void HUDMessage::OnBoostToggled(bool active) {
    // Starting and stopping both refill the required time, so each boost is measured from its own
    // beginning.
    m_isBoosting = active;
    m_boostingTimer = m_currentBoostSetup.requiredBoostDuration;
}

void HUDMessage::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    switch (eventType) {
        // The casts in this switch rely on each event type being sent with its own kind of info,
        // so a new case must cast to what its sender passes.
        case BroadcastEventType::BOOST_TOGGLED: OnBoostToggled(static_cast<const ToggleParam&>(info).value); break;
        case BroadcastEventType::FURY_RUSH_TOGGLED: {
            const auto& toggled = static_cast<const FuryRushToggled&>(info);
            const BreathType wanted = m_type == Type::MEGA_FIRE_RUSH ? BreathType::Mega : BreathType::Standard;
            // The end of a rush is ignored, and the standard and mega messages each answer only to
            // their own kind.
            if (!toggled.activated || toggled.type != wanted) break;
            TakeDragonTexts();
            Show();
            break;
        }
        case BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE: Show(); break;
        default: break;
    }
}

void HUDMessage::OnHealthModifierChanged(const DragonHealthModifier*, const DragonHealthModifier* to) {
    // Without a modifier the message goes. This comes before the scene check, so it holds in a
    // bonus level too, where no health message is shown.
    if (!to) return Hide(false);
    if (SceneController::mode() == SceneMode::BONUS) return;
    const bool mine = (m_type == Type::HEALTH_EATMORE && to->IsEatMore()) ||
                      (m_type == Type::HEALTH_STARVING && to->IsStarving()) ||
                      (m_type == Type::HEALTH_CRITICAL && to->IsCritical());
    // The hiding branch matters when one state follows another: as starving turns to critical, the
    // starving message withdraws while the critical one shows.
    mine ? (void)Show() : Hide(false);
}

void HUDMessage::OnBiggerDragonNeeded(DragonTier tier, const std::string& entitySku) {
    if (tier > DragonTier::TIER_6) return;
    // The tier's number, written as text, is matched against the "order" of the tier definitions.
    // If none matches, a line that names no tier is used.
    const Definition tierDef = DefinitionsManager::SharedInstance()->GetDefinitionByVariable(
        DefinitionsCategory::DRAGON_TIERS, "order", std::to_string(static_cast<int>(tier)));
    // The tier's tag carries its name, written again with the rest of the line.
    if (tierDef) {
        SetText([tierDef] { return Localize("TID_FEEDBACK_NEED_TIER_DRAGON", {UIConstants::GetTierTag(tierDef)}); });
    } else {
        SetText("TID_FEEDBACK_NEED_BIGGER_DRAGON", {});
    }
    // Bumping into the same entity while the message is up only extends its time, while another
    // entity plays the entrance again. The comparison needs the previous sku, so the new one is
    // stored afterwards. Any repeat type set on the message before is overwritten here.
    m_repeatType =
        m_visible && entitySku == m_needBiggerDragonEntitySku ? RepeatType::RESTART_TIMER : RepeatType::RESTART_ANIM;
    m_needBiggerDragonEntitySku = entitySku;
    Show();
}

void HUDMessage::OnMissionCompleted(const std::shared_ptr<Mission>& mission) {
    if (const Ptr<SceneObject> objective = object().FindDescendant("MissionObjectiveText")) {
        const Ptr<Text> text = objective->GetComponent<Text>();
        if (text && mission->objective()) {
            // The closure shares ownership of the mission, so it stays valid for as long as the
            // label may compose its text again. The objective is checked once more because it may
            // be gone by then.
            ComposedText::Show(*text, [mission] {
                return mission->objective() ? mission->objective()->GetDescription() : std::string();
            });
        }
    }
    Show();
    // The chapter and hall missions advance whatever Show answered, so a message refused for its
    // priority costs no progress.
    KPXDragonRevivalManager::instance()->UpdateChapterMission(
        MainMissionType::RANDOM_MISSION, std::to_string(static_cast<int>(mission->difficulty())), "", 1);
    KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::RANDOM_MISSION, 1);
}

/// The chest found, and what it holds: its coins or gems, or the promise of a video.
void HUDMessage::WriteChestText(CollectibleChest* chest) {
    if (object().children().empty()) return;
    const Ptr<SceneObject> group = GameHUD::FindSceneObject("ChestFoundGroup");
    if (!group) return;
    for (const std::string_view hidden : {"Bg", "ChestFoundText"})
        if (const Ptr<SceneObject> part = group->FindDescendant(hidden)) part->SetActive(false);
    // The reward line is created for the first chest and used again for later ones, so that
    // instances do not pile up.
    if (!m_cnChestReward)
        m_cnChestReward = GameHUD::UseInstance(CHEST_REWARD_PATH, &group->transform(), 0.f, 0.f, 0.f).get();
    const Ptr<SceneObject> line = m_cnChestReward ? m_cnChestReward->FindDescendant("CNRewardText") : nullptr;
    const Ptr<Text> text = line ? line->GetComponent<Text>() : nullptr;
    if (!text) return;
    // The prize is the one of the chests collected so far; the words are put together again at a change of language.
    const std::shared_ptr<Chest> record = chest ? chest->chestData() : nullptr;
    const bool video = record && KPXAdsManager::instance()->IsCNVideoChest(record);
    std::string prize;
    // A video chest leaves the prize empty, because its line ends with the video title instead.
    if (!video) {
        if (const auto reward = ChestManager::GetRewardData(ChestManager::collectedAndPendingChests())) {
            const UIConstants::IconType icon = reward->type == Chest::RewardType::SC ? UIConstants::IconType::COINS
                                               : reward->type == Chest::RewardType::PC
                                                   ? UIConstants::IconType::PC
                                                   : UIConstants::IconType::GOLDEN_FRAGMENTS;
            prize = UIConstants::GetIconString(reward->amount, icon, UIConstants::IconAlignment::LEFT);
        }
    }
    // The prize goes in as a finished string, and only the words around it are looked up again.
    ComposedText::Show(*text, [video, prize] {
        const LocalizationManager& texts = *LocalizationManager::SharedInstance();
        return texts.Get("TID_FEEDBACK_CHEST_FOUND") + (video ? texts.Get("TID_CN_ADCHESTS_TITLE") : prize);
    });
}

void HUDMessage::OnChestCollected(CollectibleChest* chest) {
    WriteChestText(chest);
    KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::COLLECT_ITEM, "Chests", "", 1);
    const std::shared_ptr<Chest> record = chest ? chest->chestData() : nullptr;
    // A video chest opens its popup and does not count towards the hall mission here; any other
    // chest counts at once.
    if (record && KPXAdsManager::instance()->IsCNVideoChest(record)) {
        StartRoutine(OpenVideoChest());
    } else {
        KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::COLLECT_CHEST, 1);
    }
    Show();
}

Routine HUDMessage::OpenVideoChest() {
    // Real seconds pass even when game time is slowed or stopped.
    co_await RealSeconds(VIDEO_CHEST_DELAY);
    PopupGameVideoChest::Open();
}

void HUDMessage::CNVideoChestDisappear(bool showText) {
    const Shared<Chest>& found = KPXAdsManager::instance()->currentChest();
    for (const Ref<CollectibleChest>& chest : CollectiblesManager::chests()) {
        // Compares the chest records by identity. Checking `found` keeps chests without a record
        // from matching when there is no current chest.
        if (chest && found && chest->chestData() == found) chest->object().SetActive(false);
    }
    if (!showText) return;
    // The word that the chest has gone takes the place of the one that it was found.
    if (m_messageSystem) {
        // Hiding the current message empties the system's place, so the Show below cannot be
        // refused for a lower priority.
        if (const Ptr<HUDMessage> current = m_messageSystem->currentMessage(); current && current.get() != this)
            current->Hide(false);
    }
    // Show can still be refused while the dragon is knocked out; the label then keeps its own
    // text.
    if (!Show()) return;
    const Ptr<Text> label = MainText();
    if (const Ptr<Localizer> localizer = label ? label->object().GetComponent<Localizer>() : nullptr) {
        // Saved only the first time. A second disappearance before PutBackOwnText would otherwise
        // store the borrowed id as the message's own.
        if (m_lentTid.empty()) m_lentTid = localizer->tid();
        localizer->Localize("TID_CN_ADCHESTS_DISAPPEAR");
    } else {
        SetText("TID_CN_ADCHESTS_DISAPPEAR", {});
    }
}

// Undoes the text change made by CNVideoChestDisappear. OnLevelUp calls it before Show, so that a
// level-up does not appear with the words about the chest.
void HUDMessage::PutBackOwnText() {
    if (m_lentTid.empty()) return;
    const Ptr<Text> label = MainText();
    if (const Ptr<Localizer> localizer = label ? label->object().GetComponent<Localizer>() : nullptr)
        localizer->Localize(m_lentTid);
    m_lentTid.clear();
}

void HUDMessage::OnLevelUp(const std::shared_ptr<IDragonData>&) {
    PutBackOwnText();
    Show();
}

void HUDMessage::OnTargetReached() {
    // The goal's icon, when the message has a place for it.
    const Ptr<BaseIcon> icon = object().GetComponentInChildren<BaseIcon>(true);
    // The tournament is looked up only when there is an icon to fill. Without either one the
    // message shows as it is.
    if (const Ptr<const GVTournamentDefinition> tournament = icon ? ActiveTournament() : nullptr) {
        icon->LoadIcon(tournament->m_goal.m_icon);
        icon->object().SetActive(true);
    }
    Show();
}

void HUDMessage::OnShieldLost(DamageType type, Transform*) {
    // Both shield messages hear every lost shield, so each answers only to its own damage type.
    if ((m_type == Type::SHIELD_POISON_LOST && type == DamageType::POISON) ||
        (m_type == Type::SHIELD_MINE_LOST && type == DamageType::MINE))
        Show();
}

void HUDMessage::OnDamageReceived(float, DamageType, Transform* source) {
    // Further hits neither replace the text of a message on show nor extend its time.
    if (!source || m_visible) return;
    std::string tid = DamageFeedbackOf(source);
    if (tid.empty()) return;
    SetText(std::move(tid), {});
    Show();
}

void HUDMessage::OnMissionZone(bool entered, ZoneTrigger* zone) {
    if (!zone) return;
    UserProfile& user = *UsersManager::currentUser();
    // The visited list divides the work between two messages: one with m_onlyFirstTime welcomes
    // the player to a new zone, and one without it names a zone already visited.
    const bool visited = std::ranges::count(user.visitedZones, zone->zoneId()) > 0;
    if (!entered) {
        // Leaving hides the name only if it is still that zone's. When zone B is entered before A
        // is left, m_zoneId is already B and the name of B stays.
        if (!m_onlyFirstTime && zone->zoneId() == m_zoneId) Hide(false);
        return;
    }
    if (m_onlyFirstTime) {
        if (visited) return;
        m_zoneId = zone->zoneId();
        SetText("TID_LEVEL_AREA_WELCOME", {zone->zoneTid()});
        // Removing before adding leaves a single registration, even if an earlier welcome was
        // refused and never hidden.
        OnHide.Remove({this, &HUDMessage::OnZoneMessageHidden});
        OnHide.Add({this, &HUDMessage::OnZoneMessageHidden});
        Show();
    } else if (visited) {
        m_zoneId = zone->zoneId();
        // A name written to follow the welcome ("the Meadow") stands on its own here, as a title.
        SetText([tid = zone->zoneTid()] { return Localizer::ApplyCase(Localizer::Case::TITLE_CASE, Localize(tid)); });
        Show();
    }
}

// Runs once for a welcome and takes itself off again. The zone counts as visited only when its
// welcome goes, so one that was never shown is tried again at the next entry.
void HUDMessage::OnZoneMessageHidden(HUDMessage*) {
    OnHide.Remove({this, &HUDMessage::OnZoneMessageHidden});
    UserProfile& user = *UsersManager::currentUser();
    if (std::ranges::count(user.visitedZones, m_zoneId) == 0) user.visitedZones.push_back(m_zoneId);
}

void HUDMessage::OnLaserTrap(int seconds) {
    // The number is already final text. For 5 seconds the parameter is "5", which the overload for
    // text ids would try to look up.
    SetText([seconds] { return Localize("TID_BONUS_LEVEL_FEEDBACK_LASER_TRAP", {std::to_string(seconds)}); });
    Show();
}

// The system.

void HUDMessageSystem::Add(HUDMessage* message) {
    // A null or repeated message is ignored; a second registration would run both handlers twice
    // for each event.
    if (!message || std::ranges::count(m_messages, Ref<HUDMessage>(message)) > 0) return;
    m_messages.emplace_back(message);
    message->OnShow.Add({this, &HUDMessageSystem::OnMessageShown});
    message->OnHide.Add({this, &HUDMessageSystem::OnMessageHidden});
}

// Only answers and changes nothing; the place is taken in OnMessageShown. An equal priority is
// enough to replace: against a current priority of 3, a message with 3 may show and one with 2 may
// not.
bool HUDMessageSystem::RequestShow(const HUDMessage* message) const {
    if (m_knockedOut) {
        const Ptr<DragonPlayer> player = InstanceManager::player();
        // The knock-out flag is not taken back, so the player's state is asked as well: after a
        // revival messages are let through again.
        if (player && !player->IsAlive()) return false;
    }
    return !m_currentMessage || message->priority() >= m_currentMessage->priority();
}

void HUDMessageSystem::OnEnable() {
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &HUDMessageSystem::OnKnockOut});
}

void HUDMessageSystem::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &HUDMessageSystem::OnKnockOut});
}

void HUDMessageSystem::OnMessageShown(HUDMessage* message) {
    // The one it replaces, and one still on its way out, go at once: two lines of the band would lie over each other.
    for (const Ref<HUDMessage>& other : m_messages) {
        if (other && other.get() != message && other->onScreen()) other->GiveWay();
    }
    // Set after the loop, because GiveWay can invoke OnHide, and OnMessageHidden would clear the
    // new message again.
    m_currentMessage = message;
}

void HUDMessageSystem::OnMessageHidden(HUDMessage*) {
    m_currentMessage = nullptr;
}

void HUDMessageSystem::OnKnockOut(DamageType, Transform*) {
    m_knockedOut = true;
    // The message on show leaves with its exit animation, and RequestShow holds back new ones
    // while the player is not alive.
    if (m_currentMessage) m_currentMessage->Hide(false);
}

// The multiplier's cheer.

void HUDMultiplierMessage::OnCreate() {
    if (!m_text) m_text = GetComponentInChildren<Text>(true);
    m_anim = GetComponent<Animator>();
    // Blank until the first cheer, so that placeholder words from the layout are not seen.
    if (m_text) m_text->setText("");
}

void HUDMultiplierMessage::OnEnable() {
    Messenger::AddListener<MessengerEvents::SCORE_MULTIPLIER_CHANGED>(
        {this, &HUDMultiplierMessage::OnMultiplierChanged});
}

void HUDMultiplierMessage::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::SCORE_MULTIPLIER_CHANGED>(
        {this, &HUDMultiplierMessage::OnMultiplierChanged});
}

void HUDMultiplierMessage::OnMultiplierChanged(const ScoreMultiplier& multiplier, float) {
    // A multiplier without cheers leaves the text and animation alone, and the random pick below
    // needs at least one entry.
    if (multiplier.feedbackMessages.empty()) return;
    const auto& messages = multiplier.feedbackMessages;
    const std::string& tid = messages[Random::Range(0, static_cast<int>(messages.size()))];
    // Through its label, when it has one, so that a change of language reaches a cheer still on show.
    if (const Ptr<Localizer> localizer = m_text ? m_text->object().GetComponent<Localizer>() : nullptr) {
        localizer->Localize(tid);
    } else if (m_text) {
        // Without a localizer the words are written once and do not follow a change of language.
        m_text->setText(Localize(tid));
    }
    if (m_anim) m_anim->SetTrigger("start");
}

// The damage text.

void HUDDamageMessage::OnCreate() {
    if (!m_text) m_text = GetComponentInChildren<Text>(true);
    m_anim = GetComponent<Animator>();
    if (m_text) m_text->setText("");
}

void HUDDamageMessage::OnEnable() {
    Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &HUDDamageMessage::OnDamageReceived});
}

void HUDDamageMessage::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &HUDDamageMessage::OnDamageReceived});
}

// Unlike the HUDMessage for damage, this plays again for every hit whose source has a text, even
// while the last one is still showing. A missing source gives an empty id and ends here.
void HUDDamageMessage::OnDamageReceived(float, DamageType, Transform* source) {
    std::string tid = DamageFeedbackOf(source);
    if (tid.empty()) return;
    if (m_text) {
        ComposedText::Show(*m_text, [tid = std::move(tid)] { return Localize(tid); });
    }
    if (m_anim) m_anim->SetTrigger("start");
}

// The missions' badge.

void HUDMissionCompletedNotification::OnStart() {
    // The badge starts hidden and waits for a mission to be completed.
    if (m_notification) m_notification->Hide(false);
}

void HUDMissionCompletedNotification::OnEnable() {
    Messenger::AddListener<MessengerEvents::MISSION_COMPLETED>(
        {this, &HUDMissionCompletedNotification::OnMissionCompleted});
    Broadcaster::AddListener(BroadcastEventType::POPUP_OPENED, this);
}

void HUDMissionCompletedNotification::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::MISSION_COMPLETED>(
        {this, &HUDMissionCompletedNotification::OnMissionCompleted});
    Broadcaster::RemoveListener(BroadcastEventType::POPUP_OPENED, this);
}

void HUDMissionCompletedNotification::OnMissionCompleted(const std::shared_ptr<Mission>&) {
    if (m_notification) m_notification->Show(true);
}

void HUDMissionCompletedNotification::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    // The cast needs no check of the event type, because POPUP_OPENED is the only broadcast this
    // class subscribes to.
    const auto& popup = static_cast<const PopupManagementInfo&>(info);
    if (!m_notification || !popup.popupController) return;
    // Only the popup that lists the missions takes the badge away; opening another one leaves it
    // standing.
    if (popup.popupController->GetComponent<PopupInGameMissions>()) m_notification->Hide(true, true);
}

}  // namespace game
