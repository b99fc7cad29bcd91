#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameSceneController;
struct BonusConfig;
enum class DamageType;

/// The run's clock. It counts the elapsed time up or, in a tournament with a time limit, the time left down, with
/// beeps at 60 and 30 s and a tick each second below 10.
class HUDTime : public Component {
    CLASS(HUDTime, Component)

public:
    static constexpr float COUNTDOWN_WARNING_1 = 60.f;
    static constexpr float COUNTDOWN_WARNING_2 = 30.f;
    static constexpr float COUNTDOWN_FINAL_WARNING = 10.f;

    /// No more updates.
    void StopTimer();
    /// Minutes and two-digit seconds from one minute on, else the seconds alone.
    static std::string FormatSeconds(int64_t seconds);
    /// Seconds that a clock counting down starts from, with what power-ups and blessings have added.
    int64_t timeLimit() const { return m_timelimit; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override { UpdateTime(); }
    void OnFrame() override { UpdateTime(); }
    void UpdateTime();
    void OnKnockOut(DamageType type, Transform* source) { StopTimer(); }
    void OnBonusLevelStart() { m_bonusLevelStarted = true; }
    void OnDefinitionsLoaded();
    void OnBonusAddTime(int seconds);
    void OnBonusLevelEnd(bool victory, const std::string& failReason) { StopTimer(); }
    /// In a bonus level, once its challenge is known.
    bool IsBonusRace() const;

    Ref<Text> m_valueTxt;
    const BonusConfig* m_config = nullptr;
    bool m_bonusLevelStarted = false;
    int64_t m_lastSecondsPrinted = -1;
    bool m_countdown = false;
    int64_t m_timelimit = 0;
    Ref<Animator> m_anim;
};

/// The numbers of the start countdown, then "GO!".
class HUDCountdown : public Component {
    CLASS(HUDCountdown, Component)

public:
    /// At the end of each number's animation.
    void OnAnimationFinished();
    float fontSize() const;
    bool drawnUnder() const { return m_drawnUnder; }

private:
    void OnStart() override;
    void OnAfterFrame() override;
    /// Sets the words smaller where, as they stand now, they would reach a panel beside them in their rows, or one over
    /// or under them; but never below `m_smallest` of their own size. Where even that would reach a panel, they keep
    /// that size and are drawn under the panels, which stay whole, until there is room again.
    void KeepClear();
    /// Drawn under the panels that it keeps clear of, or back in its own place.
    void DrawUnder(bool under);

    Ref<Text> m_text;
    Ref<Animator> m_anim;
    Ref<GameSceneController> m_scene;
    int m_lastValue = 0;
    bool m_animFinished = true;
    std::vector<Ref<SceneObject>> m_keepClear;  // the corners' panels and the messages, which the words keep clear of
    float m_margin = 48.f;                      // kept between the words and a panel beside them
    float m_smallest = 0.3f;                    // the share of their own size below which the words shrink no further
    float m_fontSize = 0.f;                     // the words' own size, as laid out
    int m_ownIndex = -1;                        // its place among its siblings, as laid out
    bool m_drawnUnder = false;
};

}  // namespace game
