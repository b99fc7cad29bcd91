/*
 * Answers what an edition's stored sets allow and writes its asset variant as text.
 */
#include "game/app/editions/Flavour.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Enum.h"

namespace game {

std::string Flavour::EAddressablesVariantToString(EAddressablesVariant variant) {
    const std::string_view name = EnumName(variant);
    // CN gives "cn"; a value without a name falls back to "ww".
    return name.empty() ? std::string(ADDRESSABLES_VARIANT_DEFAULT_SKU) : Strings::ToLower(name);
}

void Flavour::SetSetting(SettingKey key, bool value) {
    if (value) {
        m_settingsOn.insert(key);
    } else {
        m_settingsOn.erase(key);
    }
}

bool Flavour::IsAccessoryBlacklisted(std::string_view skinSku, std::string_view accessory) const {
    const auto skin = m_blackListAccessories.find(skinSku);
    // A skin without an entry has nothing banned; accessory names must match exactly.
    return skin != m_blackListAccessories.end() && skin->second.contains(accessory);
}

}  // namespace game
