#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"

namespace engine {
class Image;
}

namespace game {

class Localizer;

/// A special dragon has learnt a skill: its name, what it does and its icon.
class PopupSpecialDragonSkillUnlocked : public Component {
    CLASS(PopupSpecialDragonSkillUnlocked, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupSpecialDragonSkillUnlocked";

    void Init(const Definition& powerDef);

private:
    Ref<Localizer> m_skillNameText;
    Ref<Localizer> m_skillDescText;
    Ref<Image> m_skillIcon;
};

/// A special dragon has moved up a tier: its pet slots and its fury score.
class PopupSpecialDragonTierUnlocked : public Component {
    CLASS(PopupSpecialDragonTierUnlocked, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupSpecialDragonTierUnlocked";

    /// The first tier is not shown; it names the tier left behind.
    void Init(const Definition& tierDef, const Definition& specialTierDef);

private:
    Ref<Localizer> m_tierDescText;
};

/// Once: special dragons can now be had, with a button to the first of them.
class PopupSpecialDragonsUnlocked : public Component {
    CLASS(PopupSpecialDragonsUnlocked, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupSpecialDragonsUnlocked";

    /// Whether it has something to say: not yet said, and a special dragon within reach.
    static bool Check();
    void Init(std::string_view sourceScreen) {}
    void OnShowMeClicked();

private:
    void OnCreate() override;
    void OnOpenPreAnimation();
};

}  // namespace game
