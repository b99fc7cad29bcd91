/*
 * Fills a purchase confirmation popup and sends both the back and the close action to one optional
 * cancel callback, so neither does anything until Init has stored one.
 */
#include "game/menus/shop/PopupTransaction.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/ui/UIConstants.h"

namespace game {

DESCRIBE(PopupTransaction, m_buttonConfirm, m_buttonCloseGO, m_amountText, m_currencyImage, OnBackButton, OnCloseButton)

void PopupTransaction::Init(int64_t amount, Currency currency, Callback<> onConfirm, Callback<> onCancel) {
    using enum UIConstants::IconAlignment;
    if (m_amountText) m_amountText->setText(UIConstants::GetIconString(amount, currency, LEFT));
    if (m_buttonConfirm) {
        // Handlers already on the button go first; otherwise a second Init would leave the earlier
        // confirm action running beside the new one.
        m_buttonConfirm->onClick().calls().clear();
        m_buttonConfirm->onClick().Clear();
        m_buttonConfirm->onClick().Add(std::move(onConfirm));
    }
    if (currency == Currency::HARD && m_currencyImage)
        m_currencyImage->setSprite(
            Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + std::string(HARD_CURRENCY_SPRITE)));
    m_onCancel = std::move(onCancel);
    // Tests the member and not the parameter, which has been moved from by now.
    if (m_buttonCloseGO) m_buttonCloseGO->SetActive(bool(m_onCancel));
}

void PopupTransaction::OnBackButton() {
    if (m_onCancel) m_onCancel();
}

void PopupTransaction::OnCloseButton() {
    if (m_onCancel) m_onCancel();
}

}  // namespace game
