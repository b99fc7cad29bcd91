#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class Localizer;
class Mission;
class ResultsScreenMissionPill;
class ShowHideAnimator;

/// A pill of the results' carousel, shown with its own animator.
class ResultsScreenCarouselPill : public Component {
    CLASS(ResultsScreenCarouselPill, Component)

public:
    /// Taken from the pill's own object on first use.
    Ptr<ShowHideAnimator> animator();
    virtual bool MustBeDisplayed() const = 0;
    /// After `delay` seconds of game time.
    void ShowAndAnimate(float delay);
    /// Raises `OnFinished` after `delay` seconds.
    void DelayedFinish(float delay);

    BoundEvent<> OnFinished;

protected:
    virtual void StartInternal() = 0;
    void OnDestroy() override;

private:
    Ref<ShowHideAnimator> m_animator;
};

/// The day's chests: how many of the five are found, and the time until they come back.
class ResultsScreenChestsPill : public ResultsScreenCarouselPill {
    CLASS(ResultsScreenChestsPill, ResultsScreenCarouselPill)

public:
    bool MustBeDisplayed() const override;
    void ShowCompleted();
    void InitData();
    void RefreshTexts(bool animate);
    /// One more chest counted, up to those of this run.
    void IncreaseChestCount();
    void RefreshTime();
    int processedChests() const { return m_processedChests; }
    int finalChests() const { return m_finalChests; }

protected:
    void StartInternal() override;

private:
    void OnFrame() override { RefreshTime(); }
    void Activate();

    Ref<Localizer> m_collectedText;
    Ref<Text> m_timerText;
    Ref<Slider> m_timerBar;
    int m_initialChests = 0;
    int m_finalChests = 0;
    int m_processedChests = 0;
};

/// Presents, one pill at a time, the missions that the run completed and then the day's chests. The results scene's
/// own sequences drive it.
class ResultsScreenCarousel : public Component {
    CLASS(ResultsScreenCarousel, Component)

public:
    enum class Step { IDLE, MISSION_0, MISSION_1, MISSION_2, CHESTS, FINISHED };

    Ptr<ResultsScreenMissionPill> missionPill() const { return m_missionPill; }
    Ptr<ResultsScreenChestsPill> chestsPill() const { return m_chestsPill; }
    Step step() const { return m_step; }
    bool isIdle() const { return m_step == Step::IDLE; }
    bool isFinished() const { return m_step == Step::FINISHED; }
    bool isIdleOrFinished() const { return isIdle() || isFinished(); }

    void Init();
    void DoMissions();
    void DoChests();
    void Finish();
    void HideCurrentPill();
    void OnPillFinished();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Go(Step step);
    Routine DoStep(Step step);

    Ref<ResultsScreenMissionPill> m_missionPill;
    Ref<ResultsScreenChestsPill> m_chestsPill;
    Ref<ShowHideAnimator> m_currentPill;
    Step m_step = Step::IDLE;
    RoutineHandle m_stepRoutine;
    std::vector<std::shared_ptr<Mission>> m_fakeMissions;  // made up by the control panel's results test
};

}  // namespace game
