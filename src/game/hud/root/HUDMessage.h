#pragma once

#include "engine/scene/Routine.h"

#include <functional>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

namespace game {

enum class BossPhaseId;
class DragonHealthModifier;
class HUDMessageSystem;
class IDragonData;
class Mission;
class NotificationBadge;
class UINotification;
class ZoneTrigger;
class CollectibleChest;
class CollectibleEgg;
struct ScoreMultiplier;
enum class DamageType;
enum class DragonTier;

/// One short message of the HUD, shown on the one game event that concerns it. Messages of a system take the screen
/// by priority, one at a time.
class HUDMessage : public Component, public IBroadcastListener {
    CLASS(HUDMessage, Component)

public:
    static constexpr std::string_view CHEST_REWARD_PATH = "CN/Prefabs/Triggers/ChestCN";
    enum class Type {
        LEVEL_UP,
        SURVIVAL_BONUS,
        HEALTH_EATMORE,
        HEALTH_STARVING,
        HEALTH_CRITICAL,
        POISON,
        NEED_BIGGER_DRAGON,
        MISSION_COMPLETED,
        CHEST_FOUND,
        BOOST_REMINDER,
        FIRE_RUSH,
        MEGA_FIRE_RUSH,
        EGG_FOUND,
        EGG_INVENTORY_FULL,
        BREAK_OBJECT_BIGGER_DRAGON,
        BREAK_OBJECT_NEED_TURBO,
        SHIELD_POISON_LOST,
        SHIELD_MINE_LOST,
        OLD_DRUNK,
        KEY_FOUND,
        KEY_LIMIT,
        BREAK_OBJECT_SHALL_NOT_PASS,
        DAMAGE_RECEIVED,
        MISSION_ZONE,
        BREAK_OBJECT_WITH_FIRE,
        BOOST_SPACE,
        TIMES_UP,
        TARGET_REACHED,
        BREAK_OBJECT_TO_OPEN,
        HAPPY_BIRTHDAY,
        BOSS_TUTORIAL_FIRERUSH_TO_DAMAGE,
        BOSS_TUTORIAL_BOOST_LAVA_ROCK,
        BOSS_PHASE_1,
        BOSS_PHASE_2,
        BOSS_PHASE_3,
        BONUS_SOLVE_PUZZLE,
        BONUS_LASER_TRAP,
        BONUS_LASER_TRAP_FEEDBACK,
        BONUS_FEEDBACK_FENCES,
        BONUS_FIRE_RUSH,
    };
    enum class RepeatType { IGNORE, RESTART_TIMER, RESTART_ANIM };
    enum class HideMode { TIMER, ANIMATION, MANUAL };

    struct BoostMessageSetup {
        RECORD(BoostMessageSetup)
        float initialDelay = 20.f;
        float messageDuration = 8.f;
        float respawnInterval = 150.f;
        float requiredBoostDuration = 1.f;
    };

    Type type() const { return m_type; }
    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { visible ? (void)Show() : Hide(false); }

    /// Whether it is on screen now.
    virtual bool Show();
    virtual void Hide(bool outDone);
    /// From the end of its out animation.
    void OnHideMessage();
    /// Leaves the screen at once, without its out animation, when another message of its system takes its place.
    void GiveWay();
    /// Whether any of it is drawn: while it is shown, and until its out animation ends.
    bool onScreen() const { return m_onScreen; }
    void OnToggleMessage(bool show) { setVisible(show); }
    void OnStartBirthdayMode() { Show(); }
    void OnBoostToggled(bool active);
    void OnBossPhaseChangedEnd(BossPhaseId phase);
    /// Its text, or that of its first descendant with one.
    Ptr<Text> MainText() const;
    /// Takes the video chest that was just found out of the level, saying so when it went unopened.
    void CNVideoChestDisappear(bool showText);

    Event<HUDMessage*> OnShow;
    Event<HUDMessage*> OnHide;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void Listen(bool add);
    void SetChildrenVisible(bool visible);
    /// The words that the dragon flown lends: the boost reminder's and the fire's. The HUD may start before the dragon
    /// is in the level; they are then taken the first time they are needed.
    void TakeDragonTexts();
    /// Shows what `compose` writes, now and again at every change of language while the message is on screen.
    void SetText(std::function<std::string()> compose);
    /// A text id and its parameters; a parameter that is itself a text id is written in the language of the moment.
    void SetText(std::string tid, std::vector<std::string> parameters);

    void OnPlainEvent() { Show(); }
    /// Shows with the bonus earned so far, in its child "Amount" when it has one.
    void OnSurvivalBonus();
    void OnGameStarted() { m_gameStarted = true; }
    void OnLevelUp(const std::shared_ptr<IDragonData>&);
    /// The label's own text, which the video chest's word lends out until the message's own event comes again.
    void PutBackOwnText();
    void OnHealthModifierChanged(const DragonHealthModifier* from, const DragonHealthModifier* to);
    void OnBiggerDragonNeeded(DragonTier tier, const std::string& entitySku);
    void OnMissionCompleted(const std::shared_ptr<Mission>& mission);
    void OnChestCollected(CollectibleChest* chest);
    void WriteChestText(CollectibleChest* chest);
    Routine OpenVideoChest();
    void OnTargetReached();
    void OnEggCollected(CollectibleEgg*) { Show(); }
    void OnShieldLost(DamageType type, Transform* source);
    void OnDamageReceived(float amount, DamageType type, Transform* source);
    void OnMissionZone(bool entered, ZoneTrigger* zone);
    void OnLaserTrap(int seconds);
    void OnZoneMessageHidden(HUDMessage*);
    void OnKnockOut(DamageType, Transform*);

    Type m_type = Type::LEVEL_UP;
    int m_priority = 0;
    Ref<HUDMessageSystem> m_messageSystem;
    RepeatType m_repeatType = RepeatType::RESTART_ANIM;
    HideMode m_hideMode = HideMode::TIMER;
    float m_idleDuration = 1.f;
    bool m_onlyFirstTime = false;
    BoostMessageSetup m_boostMessageSetup;
    BoostMessageSetup m_boostMessageTutorialSetup;

    Ref<Animator> m_anim;
    Ref<Text> m_rootText;
    /// The line of a chest found, with its reward, made the first time one is.
    Ref<SceneObject> m_cnChestReward;
    std::string m_lentTid;
    float m_hideTimer = 0.f;
    bool m_visible = false;
    bool m_onScreen = false;
    float m_messageDuration = 1.f;
    std::string m_needBiggerDragonEntitySku;
    BoostMessageSetup m_currentBoostSetup;
    bool m_isBoosting = false;
    float m_boostingTimer = 0.f;
    float m_boostSpawnTimer = 0.f;
    /// The boost reminder's text id, the dragon's own.
    std::string m_defaultTid;
    bool m_gameStarted = false;
    bool m_hasEverPerformedAction = false;
    bool m_dragonTextsTaken = false;
    std::string m_zoneId;
};

/// Lets one message of its kind on screen at a time: a higher or equal priority takes over, a lower one is dropped.
/// A knocked-out dragon clears the screen, and what its fall still runs into (a zone, a wall) shows nothing until it
/// is back in the air.
class HUDMessageSystem : public Component {
    CLASS(HUDMessageSystem, Component)

public:
    void Add(HUDMessage* message);
    bool RequestShow(const HUDMessage* message) const;
    Ptr<HUDMessage> currentMessage() const { return m_currentMessage; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnMessageShown(HUDMessage* message);
    void OnMessageHidden(HUDMessage* message);
    void OnKnockOut(DamageType, Transform*);

    std::vector<Ref<HUDMessage>> m_messages;
    Ref<HUDMessage> m_currentMessage;
    bool m_knockedOut = false;
};

/// A line that cheers the kill streak on as it reaches a new step.
class HUDMultiplierMessage : public Component {
    CLASS(HUDMultiplierMessage, Component)

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMultiplierChanged(const ScoreMultiplier& multiplier, float fireRushMultiplier);

    Ref<Text> m_text;
    Ref<Animator> m_anim;
};

/// What the creature that hurt the dragon has to say about it.
class HUDDamageMessage : public Component {
    CLASS(HUDDamageMessage, Component)

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDamageReceived(float amount, DamageType type, Transform* source);

    Ref<Text> m_text;
    Ref<Animator> m_anim;
};

/// A badge on the missions' button once a mission of the run is done.
class HUDMissionCompletedNotification : public Component, public IBroadcastListener {
    CLASS(HUDMissionCompletedNotification, Component)

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnMissionCompleted(const std::shared_ptr<Mission>&);

    Ref<UINotification> m_notification;
};

}  // namespace game
