#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/ui/widgets/UITooltip.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class IModifierDefinition;
class Localizer;
class UITooltipTrigger;

/// One modifier of an event: its picture and description, and the tooltip that tells it in full.
class ModifierIcon : public Component, public IBroadcastListener {
    CLASS(ModifierIcon, Component)

public:
    const IModifierDefinition* definition() const { return m_def; }
    /// The first tooltip trigger on the icon or below it; none if it has none.
    Ptr<UITooltipTrigger> trigger();

    /// The caller keeps the modifier alive while the icon shows it.
    void InitFromDefinition(IModifierDefinition* definition);
    void OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* trigger);
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> m_icon;
    Ref<Text> m_text;
    bool m_shortText = true;
    float m_tooltipArrowOffset = 0.5f;
    Ref<UITooltipTrigger> m_trigger;
    IModifierDefinition* m_def = nullptr;
};

/// What a modifier's tooltip shows: its picture, name and long description, written when it opens.
class ModifierTooltip : public Component {
    CLASS(ModifierTooltip, Component)

public:
    Ptr<Localizer> nameText() const { return m_nameText; }
    Ptr<Text> descriptionText() const { return m_descriptionText; }
    Ptr<Image> powerIcon() const { return m_modifierIcon; }

    void InitFromDefinition(const IModifierDefinition* definition);

private:
    Ref<Localizer> m_nameText;
    Ref<Text> m_descriptionText;
    Ref<Image> m_modifierIcon;
};

/// One of a set of prepared titles, for one rarity.
class RarityTitle : public Component {
    CLASS(RarityTitle, Component)

public:
    const std::string& rarity() const { return m_rarity; }
    Ptr<Text> text() const { return m_text; }
    Ptr<Text> auxText() const { return m_auxText; }

private:
    std::string m_rarity;
    Ref<Text> m_text;
    Ref<Text> m_auxText;
};

/// Shows the title of one rarity and hides the others.
class RarityTitleGroup : public Component {
    CLASS(RarityTitleGroup, Component)

public:
    Ptr<RarityTitle> activeTitle() const { return m_activeTitle; }

    /// A rarity that the rules do not know shows no title.
    void InitFromRarity(std::string_view raritySku, std::string_view text);
    void InitFromRarity(const Definition& rarityDefinition, std::string_view text);

private:
    std::vector<Ref<RarityTitle>> m_titles;
    Ref<RarityTitle> m_activeTitle;
};

}  // namespace game
