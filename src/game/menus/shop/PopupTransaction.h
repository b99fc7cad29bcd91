#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Component.h"
#include "game/profile/Currency.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

/// Asks the player to confirm spending an amount of a currency. Without a cancel action it can only be confirmed.
class PopupTransaction : public Component {
    CLASS(PopupTransaction, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupTransaction";
    static constexpr std::string_view HARD_CURRENCY_SPRITE = "icon_shop_gems_2";

    /// The amount with its currency's icon; the confirm button runs `onConfirm` alone from now on.
    void Init(int64_t amount, Currency currency, Callback<> onConfirm, Callback<> onCancel);
    bool CanBeClosed() const { return bool(m_onCancel); }
    void OnBackButton();
    void OnCloseButton();

private:
    Ref<Button> m_buttonConfirm;
    Ref<SceneObject> m_buttonCloseGO;
    Ref<Text> m_amountText;
    Ref<Image> m_currencyImage;
    Callback<> m_onCancel;
};

}  // namespace game
