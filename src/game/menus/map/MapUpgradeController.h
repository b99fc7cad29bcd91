#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class ParticleEmitter;
class Text;
}  // namespace engine

namespace game {

class Localizer;
class ResourcesFlow;
class ShowHideAnimator;

/// Says whether the map shows the collectibles, and offers the ways to have it do so: an ad, gems, or with the
/// remove-ads purchase a free reveal on a cooldown of its own. In this edition the first gem unlock of a device is
/// free, and each later one costs 3 more than the last until the daily reset or an ad unlock.
class MapUpgradeController : public Component, public IBroadcastListener {
    CLASS(MapUpgradeController, Component)

public:
    static constexpr std::string_view TID_MAP_FREE_UNLOCK_MESSAGE = "TID_MAP_FREE_UNLOCK_MESSAGE";
    static constexpr std::string_view TID_MAP_FREE_UNLOCK_COOLDOWN = "TID_MAP_FREE_UNLOCK_COOLDOWN";
    /// Present once the device has had its free first unlock.
    static constexpr std::string_view FIRST_UNLOCK_PREF = "CN_MAPLOCKFREE";
    static constexpr int PRICE_STEP = 3;

    bool isUnlocked() const;
    bool isFreeUnlockReady() const;
    int64_t unlockPricePC() const { return m_unlockPricePC; }

    void Refresh(bool animate);
    void OnUnlockWithAd();
    void OnUnlockWithPC();
    void OnUnlockForFree();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    static int64_t Price();
    void RefreshTimerText();
    void RefreshRevealCountdown();
    void OnAdFinished(bool watched);
    void OnPaid(ResourcesFlow& flow);
    /// The extra price after a paid unlock: up by a step once the free first one is used.
    static void RaisePrice();

    Ref<ShowHideAnimator> m_lockedGroupAnim;
    Ref<ShowHideAnimator> m_unlockedGroupAnim;
    Ref<ShowHideAnimator> m_infoGroupAnim;
    Ref<Text> m_pcPriceText;
    Ref<Text> m_timerText;
    Ref<SceneObject> m_unlockWithAdBtn;
    Ref<SceneObject> m_unlockWithPcBtn;
    Ref<SceneObject> m_unlockFreeBtn;
    Ref<Localizer> m_unlockFreeDescription;
    Ref<ParticleEmitter> m_unlockFX;

    int64_t m_unlockPricePC = 0;
    bool m_wasUnlocked = false;
    bool m_wasFreeUnlocked = false;
    Ref<ShowHideAnimator> m_unlockFreeBtnAnimator;
};

}  // namespace game
