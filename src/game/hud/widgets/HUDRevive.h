#pragma once

#include "engine/scene/Component.h"
#include "game/core/time/DeltaTimer.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class Localizer;
class ResourcesFlow;
class ShowHideAnimator;
enum class DamageType;
enum class ReviveReason;

/// The moment between the dragon's knock-out and its death. The game slows, and a panel offers a revive for a few
/// seconds of real time: for gems, for an ad, or free with the remove-ads purchase. When the time runs out the death
/// is announced, which ends the run.
class HUDRevive : public Component {
    CLASS(HUDRevive, Component)

public:
    static constexpr std::string_view TID_GAME_REVIVE_FREE = "TID_GAME_REVIVE_FREE";

    void OnRevivePC();
    void OnAdRevive();
    void OnFreeRevive();
    void OnAdClosed();

    bool offering() const;
    /// Seconds of the offer left, or 0.
    float secondsLeft() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnFrame() override;

    void OnKnockOut(DamageType type, Transform* source);
    void OnReviveStarted();
    void OnRevived(ReviveReason reason);
    void OnPetRevive();
    void OnPaid(ResourcesFlow& flow);
    void OnAdFinished(bool watched);
    void Revive(ReviveReason reason);
    void Hide();

    Ref<Localizer> m_timerText;
    Ref<Text> m_pcText;
    Ref<SceneObject> m_adsReviveButton;
    Ref<SceneObject> m_freeReviveButton;
    Ref<SceneObject> m_pcReviveButton;
    Ref<ShowHideAnimator> m_animator;
    float m_reviveAvailableSecs = 5.f;
    float m_deathAnimDuration = 4.f;
    int m_freeRevivesPerGame = 2;
    int m_minGamesBeforeFreeReviveAvailable = 3;
    DeltaTimer m_timer;
    bool m_revived = false;
    bool m_running = false;
};

}  // namespace game
