#pragma once

#include "engine/scene/Component.h"

namespace game {

class BossViziru;
enum class BossPhaseId;

/// Teaches a newcomer to the boss that fire hurts its tentacles and that a boosted ram cracks a glowing lava rock.
/// Each lesson, once learnt, is kept in the profile and never taught again.
class BossViziruTutorial : public Component {
    CLASS(BossViziruTutorial, Component)

public:
    void ShowMessageDamageTentacles();
    /// After every blow that leaves the boss alive.
    void SetTutorialDamageTentaclesCompleted();
    void SetTutorialLavaRockCompleted();
    bool IsTutorialLavaRockCompleted() const { return !m_needTutorialLavaRock; }
    bool needsFireRush() const { return m_needTutorialFireRush; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBossPhaseExit(BossPhaseId phaseId);
    void OnBossExitFireballRain();

    Ref<BossViziru> m_boss;
    bool m_needTutorialFireRush = false;
    bool m_needTutorialLavaRock = false;
};

}  // namespace game
