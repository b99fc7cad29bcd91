/*
 * Fills a dragon's price widgets for one currency. A single test, whether the data has a price
 * modifier for that currency, decides the action text, the old price, the extra objects and the
 * button's animator controller. It can be called again with other data, as each of these is set
 * both ways.
 */
#include "game/ui/icons/UIDragonPriceSetup.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/core/text/StringUtils.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(UIDragonPriceSetup, actionText, priceText, previousPriceText, m_buttonAnimator, m_discountController,
         m_toActivateOnDiscount)

void UIDragonPriceSetup::InitFromData(const IDragonData& data, Currency currency) {
    const bool discounted = data.HasPriceModifier(currency);
    if (priceText) {
        priceText->setText(
            UIConstants::GetIconString(data.GetPriceModified(currency), currency, UIConstants::IconAlignment::LEFT));
    }
    if (previousPriceText) {
        // This is the unmodified price, shown only beside a discounted one.
        previousPriceText->setText(StringUtils::FormatNumber(data.GetPrice(currency)));
        previousPriceText->object().SetActive(discounted);
    }
    if (actionText) actionText->Localize(discounted ? "TID_DRAGON_GET_NOW_DISCOUNT" : "TID_DRAGON_GET_NOW");
    for (SceneObject* object : m_toActivateOnDiscount) object->SetActive(discounted);

    if (!m_buttonAnimator || !m_discountController) return;
    // Remembered once, before the first swap; read again later, it could be the discount
    // controller. Being optional, it also tells a controller not yet read from one that was read
    // as null.
    if (!m_ownController) m_ownController = m_buttonAnimator->controller();
    m_buttonAnimator->setController(discounted ? m_discountController : *m_ownController);
}

}  // namespace game
