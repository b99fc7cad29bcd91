#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct BonusConfig;
class Localizer;

/// What a bonus run adds to the HUD: the stars collected against the level's total, the goblins still to kill in a
/// goblin hunt, and the icon of the chosen blessing, which drains over an immunity's seconds.
class GameHUDBonus : public Component {
    CLASS(GameHUDBonus, Component)

public:
    /// "3 / 10", of the level's total.
    void setStarsCounter(int stars);
    void setGoblinsCounter(int goblins);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnDefinitionsLoaded();
    void OnStarCollected(int stars);
    void OnGoblinKilled(int killed);
    void OnBlessingChosen(const std::string& blessingSku);
    void OnBlessingImmunity(float seconds);
    void OnBlessingImmunityLost();
    void OnBonusLevelStart() { m_bonusLevelStarted = true; }

    const BonusConfig* m_config = nullptr;
    Ref<SceneObject> m_goblinsGroup;
    Ref<Text> m_goblinsCounterText;
    Ref<Text> m_starsCounterText;
    Ref<SceneObject> m_blessingGroup;
    Ref<Image> m_blessingIcon;  // filled, drained by the immunity
    Ref<Localizer> m_blessingText;
    bool m_addedGoblinListener = false;
    bool m_blessingImmunity = false;
    bool m_bonusLevelStarted = false;
    float m_immunityDuration = 0.f;  // seconds
};

}  // namespace game
