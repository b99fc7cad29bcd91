#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/hud/widgets/ScreenOverlays.h"

namespace engine {
class Animator;
class Image;
class Transform;
}  // namespace engine

namespace game {

class DragonPlayer;
class DragonSuperSize;
enum class SuperSizeSource;

/// The entrance of a dark zone: tells the dark-zone overlay when the dragon comes in or goes out, and how dark it is
/// at the inner end and at the outer end, which lies towards its child "Direction".
class CandleEffectTrigger : public Component {
    CLASS(CandleEffectTrigger, Component)

public:
    const CandleData& inData() const { return m_inData; }
    const CandleData& outData() const { return m_outData; }
    /// From the trigger towards "Direction", of unit length.
    Vec3 Direction() const { return m_vDirection; }
    float Length() const { return m_vLength; }
    bool playerInside() const { return m_playerInside; }

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    CandleData m_inData;
    CandleData m_outData;
    Ref<Transform> m_tDirection;
    Vec3 m_vDirection{1.f, 0.f, 0.f};
    float m_vLength = 1.f;
    bool m_playerInside = false;
};

/// An obstacle that only fire breaks: bumping into it reminds the player to burn it, at most every few seconds.
class InflammableOnlyHUDMessage : public Component {
    CLASS(InflammableOnlyHUDMessage, Component)

public:
    static constexpr float REPEAT_SECONDS = 3.f;

private:
    void OnCollisionEnter(const Collision& collision) override;
    void OnFrame() override;

    float m_timer = 0.f;
};

/// The anniversary cake: every slice the dragon eats fills the counter and makes it a little bigger, and the whole cake
/// starts a frenzy in which each further slice prolongs the super size.
class AnniversaryCakePanel : public Component, public IBroadcastListener {
    CLASS(AnniversaryCakePanel, Component)

public:
    enum class State { Init, EatCake, LaunchAnimation, DigestCake };
    static constexpr int DEFAULT_SLICES = 6;

    State state() const { return m_state; }
    int cakeSlicesEaten() const { return m_cakeSlicesEaten; }
    float cakeValue() const { return m_cakeValue; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnLevelLoaded();
    bool FindDragon();
    void OnSliceEaten();
    void OnAllLettersCollected() { m_startHugeModeAtLastSlice = false; }
    void OnSuperSizeToggled(bool activated, SuperSizeSource source);
    void ChangeState(State state);
    void GrowBySlices();

    Ref<SceneObject> m_cakeGroup;
    Ref<Image> m_radialCakeCounter;
    float m_radialSpeedFactor = 4.f;
    float m_birthdayModeDelayInSecs = 1.5f;
    Ref<SceneObject> m_birthdayModeEffects;

    Ref<Animator> m_cakeAnimator;
    float m_cakeValue = 0.f;
    Ref<DragonPlayer> m_DragonPlayer;
    Ref<DragonSuperSize> m_DragonSuperSize;
    int m_cakeSlicesEaten = 0;
    int m_cakeSliceCount = DEFAULT_SLICES;
    float m_timePerSlice = 0.f;
    float m_sizeUpMultPerSlice = 0.f;
    State m_state = State::Init;
    float m_timer = 0.f;
    bool m_startHugeModeAtLastSlice = true;
};

}  // namespace game
