/*
 * Answers by sku which dragons the China edition treats differently, and looks up that edition's
 * names for eggs. The dragon checks compare the whole sku, and needDisableNextDragon joins the
 * other two, so a sku added to either is kept from being the next one as well.
 */
#include "game/china/features/KPXModify.h"

#include "game/content/LocalizationManager.h"

namespace game::KPXModify {

bool removeDragon(std::string_view sku) {
    return sku == "dragon_seadragon";
}

bool isDragonNeedRechargeGet(std::string_view dragonSku) {
    return dragonSku == "dragon_red";
}

bool needDisableNextDragon(std::string_view dragonSku) {
    return isDragonNeedRechargeGet(dragonSku) || removeDragon(dragonSku);
}

std::string eggName(std::string_view sku) {
    static constexpr std::pair<std::string_view, std::string_view> NAMES[] = {
        {"egg_standard", "TID_CN_EGG_STANDARD_01"},
        {"egg_betterRates", "TID_CN_EGG_BETTERRATES_02"},
        {"egg_premium", "TID_CN_EGG_PREMIUM_03"},
        {"egg_rareGuaranteed", "TID_CN_EGG_RAREGUARANTEED_04"},
        {"egg_epicGuaranteed", "TID_CN_EGG_EPICGUARANTEED_05"},
        {"egg_babyGuaranteed", "TID_CN_EGG_BABYGUARANTEED_06"},
    };
    for (const auto& [egg, tid] : NAMES) {
        if (egg == sku) return LocalizationManager::SharedInstance()->Get(tid);
    }
    // CNRewardPopupItem::Config tests for this empty name and then keeps its template's text.
    return {};
}

}  // namespace game::KPXModify
