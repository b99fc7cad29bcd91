#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/ui/widgets/UITooltip.h"

namespace engine {
class Image;
class ParticleEmitter;
class RectTransform;
}  // namespace engine

namespace game {

class DragonDataSpecial;
class Localizer;
class ShowHideAnimator;
class UITooltipTrigger;
namespace KPX {
class KPXBarTierElement;
}

/// The tooltip of a special dragon's tier or skill mark: what it brings, and the level it comes at.
class SpecialDragonBarTooltip : public UITooltipMultidirectional {
    CLASS(SpecialDragonBarTooltip, UITooltipMultidirectional)

public:
    /// Hides the level line, which the mark then fills.
    void Init(std::string_view title, std::string_view text, std::shared_ptr<Sprite> icon) override;
    void ShowUnlockLevel(int level);

private:
    Ref<Text> m_unlockLevelText;
};

/// One level of a special dragon's road: a plain step, or, in the kinds below, a new tier or a new skill.
class SpecialDragonBarElement : public Component {
    CLASS(SpecialDragonBarElement, Component)

public:
    enum class State { LOCKED, OWNED };

    Ptr<SceneObject> lockedGroup() const { return m_lockedGroup; }
    Ptr<SceneObject> unlockedGroup() const { return m_unlockedGroup; }
    State state() const { return m_state; }
    int unlockLevel() const { return m_unlockLevel; }

    void SetState(State state);
    void SetPos(float x, float y);
    void SetGlobalScale(float sx, float sy);
    void SetLocalScale(float sx, float sy);
    Vec2 GetOffset() const;
    Vec2 GetSize();
    float GetWidth() { return GetSize().x; }
    float GetHeight() { return GetSize().y; }
    void SetUnlockLevel(int level) { m_unlockLevel = level; }

protected:
    Ref<SceneObject> m_lockedGroup;
    Ref<SceneObject> m_unlockedGroup;
    State m_state = State::LOCKED;
    Ref<RectTransform> m_scaleTransform;
    int m_unlockLevel = 0;

private:
    std::optional<Vec2> m_size;  // measured once
};

/// The level at which a special dragon moves up a special tier.
class SpecialDragonBarTierElement : public SpecialDragonBarElement {
    CLASS(SpecialDragonBarTierElement, SpecialDragonBarElement)

public:
    const Definition& def() const { return m_def; }
    void SetTier(const Definition& def);
    void SetTooltip(UITooltip* tooltip);
    void OnTooltipOpen();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLevelUpgraded(const std::shared_ptr<DragonDataSpecial>& dragon);

    Ref<ParticleEmitter> m_unlockFX;
    Ref<UITooltipTrigger> m_trigger;
    Definition m_def;
    Ref<KPX::KPXBarTierElement> barTierElement;
};

/// The level at which a special dragon learns a skill.
class SpecialDragonBarSkillElement : public SpecialDragonBarElement {
    CLASS(SpecialDragonBarSkillElement, SpecialDragonBarElement)

public:
    const Definition& def() const { return m_def; }
    void SetDefinition(const Definition& def);
    void SetTooltip(UITooltip* tooltip);
    void OnTooltipOpen();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPowerUpgraded(const std::shared_ptr<DragonDataSpecial>& dragon);

    std::vector<Ref<Image>> m_icons;
    Ref<ParticleEmitter> m_unlockFX;
    Definition m_def;
    Ref<UITooltipTrigger> m_trigger;
};

/// A special dragon's road from level 0 to its last, one mark per level, with its new tiers and skills on the way.
class SpecialDragonBar : public Component {
    CLASS(SpecialDragonBar, Component)

public:
    Ptr<ShowHideAnimator> showHide() const { return m_showHide; }
    int currentLevel() const { return m_currentLevel; }
    int placedCount() const { return static_cast<int>(m_sortedElements.size()); }

    void BuildFromDragonData(const DragonDataSpecial& dragon);
    void BuildUsingDebugValues();
    void SetLevel(int level);
    void Refresh();
    void AddLevel();
    /// The placed mark of level `index` + 1; none outside the bar.
    Ptr<SpecialDragonBarElement> GetElementAtLevel(int index) const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLevelUpgraded(const std::shared_ptr<DragonDataSpecial>&) { AddLevel(); }
    void Build();
    void CreateElements();
    void ArrangeElements();
    template <class T>
    void Fill(std::vector<Ref<T>>& elements, const Ref<SceneObject>& source, size_t count);

    Ref<SceneObject> m_elementLevelPrefab;
    Ref<SceneObject> m_elementSkillPrefab;
    Ref<SceneObject> m_elementTierPrefab;
    Ref<RectTransform> m_content;
    Ref<Localizer> m_levelText;
    Ref<SpecialDragonBarTooltip> m_skillTooltip;
    Ref<SpecialDragonBarTooltip> m_tierTooltip;
    Ref<ShowHideAnimator> m_showHide;
    float m_blankSpace = 5.f;
    Curve m_scaleTiersCurve = Curve::Constant(1.f);
    Curve m_scaleLevelsCurve = Curve::Constant(1.f);
    Curve m_positionLevelsCurve = Curve::Constant(0.f);
    float m_positionCurveScale = 10.f;
    int m_debugMaxLevel = 30;
    std::vector<int> m_debugLevelTier{5, 10, 15, 20};
    std::vector<int> m_debugLevelSkill{8, 18, 28};
    int m_debugCurrentLevel = 1;
    int m_debugMaxTierUnlocked = 3;

    std::vector<Ref<SpecialDragonBarElement>> m_levelElements;
    std::vector<Ref<SpecialDragonBarTierElement>> m_tierElements;
    std::vector<Ref<SpecialDragonBarSkillElement>> m_skillElements;
    std::vector<Ref<SpecialDragonBarElement>> m_sortedElements;
    int m_maxLevel = 0;
    int m_currentLevel = 0;
    std::vector<int> m_levelTier;
    std::vector<int> m_levelSkill;
    std::vector<Definition> m_tiersDefinitions;
    std::vector<Definition> m_skillsDefinitions;
};

}  // namespace game
