#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/profile/Currency.h"
#include "game/shop/ShopMode.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupLauncher.h"
#include "game/ui/text/NumberTextAnimator.h"
#include "game/ui/widgets/Buttons.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

/// Follows one currency of the player's balance, counting, in red below its minimum and green above its maximum.
class ProfileCurrencyCounter : public Component {
    CLASS(ProfileCurrencyCounter, Component)

public:
    Currency currency() const { return m_currency; }
    /// Writes the new one's amount at once.
    void SetCurrency(Currency currency);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCurrencyChanged(Currency currency, int64_t oldAmount, int64_t newAmount);
    void OnAnimatorStep(NumberTextAnimator* animator);
    void UpdateText(bool animate);
    void SetText(int64_t amount);

    Currency m_currency = Currency::SOFT;
    UIConstants::IconAlignment m_alignment = UIConstants::IconAlignment::RIGHT;
    Ref<Text> m_text;
    Ref<Animator> m_anim;
    Color m_colorWhenMinReached = Color::red;
    Color m_colorWhenMaxReached = Color::green;
    Color m_defaultColor = Color::white;
    Ref<NumberTextAnimator> m_textAnim;
};

/// A price: the amount with the currency's icon, and what it used to cost when that is given.
class CurrencyButton : public AnimatedButton {
    CLASS(CurrencyButton, AnimatedButton)

public:
    Ptr<Text> amountText() const { return m_amountText; }
    Ptr<Text> previousAmountText() const { return m_previousAmountText; }
    void SetAmount(std::string_view amountText, Currency currency, std::string_view previousAmountText = {});
    void SetAmount(float amount, Currency currency);

private:
    Ref<Text> m_amountText;
    Ref<Text> m_previousAmountText;
};

/// A price button for each of the five currencies; only that of the price shown is on.
class MultiCurrencyButton : public Component {
    CLASS(MultiCurrencyButton, Component)

public:
    void SetAmount(std::string_view amountText, Currency currency, std::string_view previousAmountText = {});
    void SetAmount(float amount, Currency currency, float previousAmount);
    void SetButtonsVisibility(Currency currency);
    Ptr<CurrencyButton> GetButton(Currency currency) const;

private:
    std::vector<Ref<CurrencyButton>> m_buttons;  // by currency, SOFT to KEYS
};

/// A counting number with its currency's icon.
class CurrencyTextAnimator : public NumberTextAnimator {
    CLASS(CurrencyTextAnimator, NumberTextAnimator)

public:
    std::string FormatValue(int64_t value) const override;

private:
    Currency m_currency = Currency::NONE;
    UIConstants::IconAlignment m_alignment = UIConstants::IconAlignment::RIGHT;
};

/// Opens the shop popup on the part that its mode names.
class CurrencyShopPopupLauncher : public PopupLauncher {
    CLASS(CurrencyShopPopupLauncher, PopupLauncher)

public:
    static constexpr std::string_view ORIGIN = "Currency_Shop_Launcher";

    ShopMode mode() const { return m_mode; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnShopPopupInit(PopupController* popup);

    ShopMode m_mode = ShopMode::DEFAULT;
};

}  // namespace game
