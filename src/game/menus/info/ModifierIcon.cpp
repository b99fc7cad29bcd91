/*
 * Fills the icon of an event modifier and its tooltip from an IModifierDefinition, and picks one
 * of several prepared rarity titles. ModifierIcon keeps the definition as a bare pointer:
 * InitFromDefinition stores it, and a language change or the opening of the tooltip reads it
 * again. The tooltip gets its content when it opens, through the handler hung on the icon's
 * UITooltipTrigger. RarityTitleGroup works apart from this and remembers the title it last
 * matched.
 */
#include "game/menus/info/ModifierIcon.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

DESCRIBE(ModifierIcon, m_icon, m_text, m_shortText, m_tooltipArrowOffset)
DESCRIBE(ModifierTooltip, m_nameText, m_descriptionText, m_modifierIcon)
DESCRIBE(RarityTitle, m_rarity, m_text, m_auxText)
DESCRIBE(RarityTitleGroup, m_titles)

// ModifierIcon

void ModifierIcon::OnCreate() {
    if (const Ptr<UITooltipTrigger> own = trigger()) own->OnTooltipOpen.Add({this, &ModifierIcon::OnTooltipOpen});
}

void ModifierIcon::OnDestroy() {
    // Uses the cached m_trigger rather than trigger(), so that no search of the children starts
    // during teardown. If none was found, OnCreate subscribed nothing.
    if (m_trigger) m_trigger->OnTooltipOpen.Remove({this, &ModifierIcon::OnTooltipOpen});
}

void ModifierIcon::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void ModifierIcon::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

Ptr<UITooltipTrigger> ModifierIcon::trigger() {
    if (!m_trigger) m_trigger = GetComponentInChildren<UITooltipTrigger>(true).get();
    return m_trigger;
}

// Null is stored too, and then language changes and tooltip openings write no content. The picture
// and text already on show stay as they are.
void ModifierIcon::InitFromDefinition(IModifierDefinition* definition) {
    m_def = definition;
    if (!m_def) return;
    if (m_icon)
        if (auto sprite = Resources::Load<Sprite>(UIConstants::MODIFIER_ICONS_PATH() + m_def->GetIconRelativePath()))
            m_icon->setSprite(sprite);
    if (m_text) m_text->setText(m_shortText ? m_def->GetDescriptionShort() : m_def->GetDescription());
}

void ModifierIcon::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED || !m_def) return;
    // InitFromDefinition takes the description from the modifier, so the texts have to be rebuilt
    // first for the new language to show.
    m_def->RebuildTexts();
    InitFromDefinition(m_def);
}

void ModifierIcon::OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* opener) {
    if (!tooltip || !opener || opener != trigger().get()) return;
    if (const Ptr<ModifierTooltip> shown = tooltip->GetComponent<ModifierTooltip>()) shown->InitFromDefinition(m_def);
    tooltip->SetArrowOffset(m_tooltipArrowOffset);
}

// ModifierTooltip

void ModifierTooltip::InitFromDefinition(const IModifierDefinition* definition) {
    if (!definition) return;
    if (m_modifierIcon) {
        if (auto sprite = Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + definition->GetIconRelativePath()))
            m_modifierIcon->setSprite(sprite);
        m_modifierIcon->setColor(Color::white);
    }
    // Written as it stands: the modifier's texts carry their parameters, and a language change waits for the next
    // opening.
    if (m_nameText) m_nameText->Set(definition->GetName());
    if (m_descriptionText) m_descriptionText->setText(definition->GetDescription());
}

// RarityTitleGroup

void RarityTitleGroup::InitFromRarity(std::string_view raritySku, std::string_view text) {
    InitFromRarity(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::RARITIES, raritySku), text);
}

// The active title is cleared first, so a rarity without a match leaves the titles hidden and none
// active. If two titles carry the same rarity, both show and the later one becomes the active one.
void RarityTitleGroup::InitFromRarity(const Definition& rarityDefinition, std::string_view text) {
    m_activeTitle = nullptr;
    for (const Ref<RarityTitle>& title : m_titles) {
        if (!title) continue;
        const bool match = rarityDefinition && title->rarity() == rarityDefinition->sku();
        title->object().SetActive(match);
        if (!match) continue;
        if (const Ptr<Text> label = title->text()) label->setText(std::string(text));
        m_activeTitle = title.get();
    }
}

}  // namespace game
