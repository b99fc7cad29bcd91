/*
 * Picks the class of a modifier from its definition or JSON, and keeps the presentation data and
 * texts that modifiers share. The constructors store only the text ids; the name and descriptions
 * stay empty until BuildTextParams is called, which stores the parameters and localizes. A
 * LANGUAGE_CHANGED broadcast localizes again with the parameters stored last.
 */
#include "game/meta/roster/modifiers/Modifier.h"

#include "engine/base/Numbers.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Colors.h"
#include "game/meta/roster/modifiers/ModifierDragon.h"
#include "game/meta/roster/modifiers/ModifierEconomy.h"
#include "game/meta/roster/modifiers/ModifierEntity.h"
#include "game/meta/roster/modifiers/ModifierGamePlay.h"
#include "game/meta/roster/modifiers/ModifierGatcha.h"
#include "game/ui/UIConstants.h"

namespace game {

Shared<Modifier> Modifier::CreateFromDefinition(const Definition& def) {
    if (!def) return nullptr;
    const std::string type = def->Get("type");
    if (type == ModifierDragon::TYPE_CODE) return ModifierDragon::CreateFromDefinition(def);
    if (type == ModifierEconomy::TYPE_CODE) return ModifierEconomy::CreateFromDefinition(def);
    if (type == ModifierEntity::TYPE_CODE) return ModifierEntity::CreateFromDefinition(def);
    if (type == ModifierGamePlay::TYPE_CODE) return ModifierGamePlay::CreateFromDefinition(def);
    if (type == ModifierGatcha::TYPE_CODE) return ModifierGatcha::CreateFromDefinition(def);
    return nullptr;
}

Shared<Modifier> Modifier::CreateFromJson(const Json& data) {
    return data["type"].text() == ModifierEconomy::TYPE_CODE ? ModifierEconomy::CreateFromJson(data) : nullptr;
}

Modifier::Modifier(std::string_view type, std::string_view target, const Definition& def)
    : m_type(type), m_target(target) {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    if (!def) return;
    m_sku = def->sku();
    ReadPresentation([&def](std::string_view key) { return def->Get(key); });
}

// Delegates with an empty definition, so that the codes are set and the listener is registered in
// one place, and ReadPresentation runs just once, on the JSON.
Modifier::Modifier(std::string_view type, std::string_view target, const Json& data)
    : Modifier(type, target, Definition()) {
    m_sku = SKU_CUSTOM;
    ReadPresentation([&data](std::string_view key) { return data[key].AsString(); });
}

void Modifier::ReadPresentation(const std::function<std::string(std::string_view)>& read) {
    m_uiCategory = read("uiCategory");
    m_iconPath = read("icon");
    m_tidName = read("tidName");
    m_tidDesc = read("tidDesc");
    m_tidDescShort = read("tidDescShort");
}

// Replaces the earlier parameters as a whole, so a subclass constructor may call it again after
// its base has done so, as ModDragonArmor does.
void Modifier::BuildTextParams(std::vector<std::string> parameters) {
    m_textParams = std::move(parameters);
    RebuildTexts();
}

// An empty id gives an empty text without asking the localization. The name takes no parameters;
// the two descriptions share the same ones.
void Modifier::RebuildTexts() {
    const auto localize = [](const std::string& tid, const std::vector<std::string>& parameters) {
        return tid.empty() ? tid : LocalizationManager::SharedInstance()->Localize(tid, parameters);
    };
    m_name = localize(m_tidName, {});
    m_desc = localize(m_tidDesc, m_textParams);
    m_descShort = localize(m_tidDescShort, m_textParams);
}

Json Modifier::ToJson() const {
    // The presentation keys are those that the JSON constructor reads back. The sku is left out,
    // since a modifier made from JSON takes SKU_CUSTOM. WriteParameters adds what the subclass
    // needs to be built again.
    Json data = Json::Object({{"type", m_type}, {"target", m_target}});
    WriteParameters(data);
    data.Set("uiCategory", m_uiCategory).Set("icon", m_iconPath);
    return data.Set("tidName", m_tidName).Set("tidDesc", m_tidDesc).Set("tidDescShort", m_tidDescShort);
}

void Modifier::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) RebuildTexts();
}

std::string Modifier::Percent(float value) {
    return Numbers::ToString(value) + "%";
}

std::string Modifier::DefaultColor() {
    return Colors::ToHexString(UIConstants::PET_CATEGORY_DEFAULT());
}

std::string Modifier::ScoreColor() {
    return Colors::ToHexString(UIConstants::PET_CATEGORY_SCORE());
}

std::string Modifier::SpecialColor() {
    return Colors::ToHexString(UIConstants::PET_CATEGORY_SPECIAL());
}

}  // namespace game
