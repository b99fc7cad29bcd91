#pragma once

#include "game/bosses/bonus/BonusConfig.h"
#include "game/core/events/Broadcaster.h"
#include "game/fx/particles/ParticleData.h"

namespace game {

class IEntity;
class ParticleControl;
struct Reward;
enum class DamageType;
enum class KillType;

/// Runs one bonus level: reads the challenge, switches the level's items, offers a blessing and counts down, counts
/// stars and goblins, decides the end and records it.
class BonusController : public Component, public IBroadcastListener {
    CLASS(BonusController, Component)

public:
    static constexpr std::string_view PATH_BLESSINGS = "UI/Popups/Menu/PF_PopupBonusBlessings";
    static constexpr std::string_view PATH_COUNTDOWN = "UI/Popups/Menu/PF_PopupBonusCountdown";
    static constexpr std::string_view DEFAULT_CHALLENGE = "challenge1";
    static constexpr std::string_view STAR_SKU = "BonusStar";
    /// After the goblin goal, and after a victory before the run ends.
    static constexpr float VICTORY_DELAY = 2.f;

    /// The scene's one, or none.
    static Ptr<BonusController> Find();
    /// "BONUS_LEVEL_" and the challenge in upper case.
    static std::string CategoryOf(std::string_view challengeSku);
    /// What stands between the first and the second "_"; empty without one.
    static std::string ParseTrapSku(std::string_view sku);
    static bool IsGoblin(std::string_view entitySku);

    BonusConfig& GetConfig() { return m_config; }
    const BonusConfig& GetConfig() const { return m_config; }
    bool IsVictory() const { return m_isVictory; }
    /// Why a lost level was lost: "ghost", "timeout" or "dead"; empty while it runs and after a victory.
    const std::string& failReason() const { return m_failReason; }
    /// A victory that stands, whatever else the run sends after it.
    bool goalMet() const { return m_goalMet; }
    const std::string& blessing() const { return m_blessing; }
    int killedCounter() const { return m_killedCounter; }

    void ReadDefinitions();
    void PrepareTraps();
    void ShowPopupBlessing();
    void ShowPopupCountdown();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnBlessingChossed(const std::string& blessingSku);
    void OnBlessingImmunity(float duration);
    void OnBonusLevelStart();
    void DisableImmunity();
    void OnEntityKilled(Transform* source, IEntity* entity, const Reward& reward, KillType killType);
    void DelayedVictory();
    void OnBonusLevelEnd(bool victory, const std::string& failReason);
    void DelayLevelEnd();
    void OnPlayerKO(DamageType damageType, Transform* damageSource);
    void OnBonusPowerUpBoost(float multiplier, float duration);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void RemoveListeners();
    void SpawnBlessingParticles(const BonusConfig::Blessing& blessing);
    void Track_GameEnd(const std::string& failReason);

    BonusConfig m_config;
    ParticleData m_blessingParticle;
    ParticleData m_permanentBlessingParticle;
    Ref<ParticleControl> m_permanentBlessingParticleControl;
    int m_killedCounter = 0;
    bool m_runFinished = false;
    bool m_isVictory = false;
    bool m_goalMet = false;
    bool m_ended = false;
    std::string m_failReason;
    bool m_listening = false;
    std::string m_blessing;
    float m_powerupDuration = 0.f;
    float m_blessingImmunityDuration = 0.f;
};

/// The end of a race or of an avoid-damage level: the dragon that reaches it wins. From the start signal to the end of
/// such a level it shows its off-screen pointer, when it has one, so that the player knows where the course leads.
class BonusAvoidDamageGoal : public Component {
    CLASS(BonusAvoidDamageGoal, Component)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnBonusLevelStart();
    void OnBonusLevelEnd(bool victory, const std::string& failReason);
    void ShowPointer(bool show);

    ParticleData m_particleData;
    Ref<Transform> m_particleAnchor;
    std::string m_audioWhenEntering = "gv_goodjunk_bottle";
};

}  // namespace game
