/*
 * Implements the economy modifier that changes the price of one dragon in one currency by a
 * percentage. It is built from a definition or from JSON, with the dragon, percentage and currency
 * in param1 to param3 either way, and SetApplied both adds the change and takes it back.
 */
#include "game/meta/roster/modifiers/ModifierEconomy.h"

#include "game/core/events/RosterEvents.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"

namespace game {

Shared<Modifier> ModifierEconomy::CreateFromDefinition(const Definition& def) {
    return CreateMember<ModEconomyDragonPrice>(def);
}

Shared<Modifier> ModifierEconomy::CreateFromJson(const Json& data) {
    if (data["target"].text() != ModEconomyDragonPrice::TARGET_CODE) return nullptr;
    return std::make_shared<ModEconomyDragonPrice>(data);
}

ModEconomyDragonPrice::ModEconomyDragonPrice(const Definition& def)
    : ModifierEconomy(TARGET_CODE, def),
      m_dragonSku(def->Get("param1")),
      m_percentage(def->GetAsFloat("param2", 1.f)),
      m_currency(def->Get("param3")) {
    BuildTextParams({m_dragonSku, Percent(m_percentage), DefaultColor()});
}

ModEconomyDragonPrice::ModEconomyDragonPrice(const Json& data)
    : ModifierEconomy(TARGET_CODE, data),
      m_dragonSku(data["param1"].text()),
      m_percentage(data["param2"].AsFloat()),
      m_currency(data["param3"].text()) {
    BuildTextParams({m_dragonSku, Percent(m_percentage), DefaultColor()});
}

void ModEconomyDragonPrice::WriteParameters(Json& data) const {
    data.Set("param1", m_dragonSku)
        .Set("param2", PersistenceUtils::SafeToString(m_percentage))
        .Set("param3", m_currency);
}

void ModEconomyDragonPrice::SetApplied(bool applied) {
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(m_dragonSku);
    // An unknown dragon returns before m_applied is touched, so a later call can still take
    // effect. Asking for the state it is already in changes nothing: at 20, two calls in a row
    // with true add 20 once, and one with false then adds -20.
    if (!dragon || std::exchange(m_applied, applied) == applied) return;
    dragon->AddPriceModifer(applied ? m_percentage : -m_percentage, UserProfile::SkuToCurrency(m_currency));
    Messenger::Broadcast<MessengerEvents::MODIFIER_ECONOMY_DRAGON_PRICE_CHANGED>(dragon);
}

}  // namespace game
