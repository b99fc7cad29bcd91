/*
 * Turns TIDs into text through the shared LocalizationManager, and sets visibility or text on
 * parts that may be none. The amount and currency helpers only pick a TID and leave the wording to
 * `Localize`.
 */
#include "game/china/platform/ChinaUi.h"

#include "engine/text/Text.h"
#include "game/content/LocalizationManager.h"

namespace game::ChinaUi {

std::string Localize(std::string_view tid, const std::vector<std::string>& parameters) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

std::string Amount(const std::string& amount, bool coins) {
    return Localize(coins ? "TID_CN_COINS_AMOUNT" : "TID_CN_GEMS_AMOUNT", {amount});
}

// Only a count of exactly 1 takes the singular, so 0 and 2 both get the plural. The count itself
// is not part of the returned text.
std::string CurrencyName(bool coins, long long count) {
    const std::string_view tid = coins ? (count == 1 ? "TID_SC_NAME" : "TID_SC_NAME_PLURAL")
                                       : (count == 1 ? "TID_PC_NAME" : "TID_PC_NAME_PLURAL");
    return Localize(tid);
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

}  // namespace game::ChinaUi
