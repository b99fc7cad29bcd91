/*
 * Shows amounts of the game's currencies: the player's balance, prices on buttons and counting
 * numbers, joined with the currency's icon through UIConstants. The balance counter listens for
 * currency changes while enabled, reads the new amount from the user's profile and passes it to a
 * NumberTextAnimator, whose steps come back to the counter to be written and coloured. The price
 * buttons hold no balance and show what their callers give them. The shop launcher sets up the
 * shop popup with its mode when the popup is initialised.
 */
#include "game/menus/currency/CurrencyCounters.h"

#include "game/menus/shop/OfferPopups.h"
#include "game/ui/popups/PopupController.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/ProfileEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(ProfileCurrencyCounter, m_currency, m_alignment, m_text, m_anim, m_colorWhenMinReached, m_colorWhenMaxReached)
DESCRIBE(CurrencyButton, m_amountText, m_previousAmountText)
DESCRIBE(MultiCurrencyButton, m_buttons)
DESCRIBE(CurrencyTextAnimator, m_currency, m_alignment)
DESCRIBE(CurrencyShopPopupLauncher, m_mode)

// ProfileCurrencyCounter

void ProfileCurrencyCounter::OnCreate() {
    if (!m_text) {
        Log::Error("{}: Required field! The counter has no text", object().Path());
        return;
    }
    // The text's own colour must be read before SetText first recolours it, since it is the one
    // that returns when the amount is back within its limits.
    m_defaultColor = m_text->color();
    m_textAnim = m_text->GetComponent<NumberTextAnimator>().get();
    // With this setter the animator's steps go through SetText, so the intermediate numbers get
    // the icon and the limit colours too.
    if (m_textAnim) m_textAnim->setCustomTextSetter({this, &ProfileCurrencyCounter::OnAnimatorStep});
}

void ProfileCurrencyCounter::OnEnable() {
    // Changes made while the counter was disabled were not heard, so the current amount is written
    // at once, without counting up to it.
    UpdateText(false);
    Messenger::AddListener<MessengerEvents::PROFILE_CURRENCY_CHANGED>(
        {this, &ProfileCurrencyCounter::OnCurrencyChanged});
}

void ProfileCurrencyCounter::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::PROFILE_CURRENCY_CHANGED>(
        {this, &ProfileCurrencyCounter::OnCurrencyChanged});
}

void ProfileCurrencyCounter::OnDestroy() {
    // The animator sits on the text's object and may outlive this counter, so the callback into it
    // is taken back.
    if (m_textAnim) m_textAnim->setCustomTextSetter({});
}

void ProfileCurrencyCounter::SetCurrency(Currency currency) {
    m_currency = currency;
    UpdateText(false);
}

// The event's amounts are not used, as UpdateText reads the balance from the profile.
void ProfileCurrencyCounter::OnCurrencyChanged(Currency currency, int64_t, int64_t) {
    if (currency == m_currency) UpdateText(true);
}

void ProfileCurrencyCounter::OnAnimatorStep(NumberTextAnimator* animator) {
    SetText(animator->currentValue());
}

// With an animator the text is written by its steps, which end in SetText; without one SetText is
// called directly. The "start" trigger is kept for real changes, so enabling the counter or
// changing its currency does not set it off.
void ProfileCurrencyCounter::UpdateText(bool animate) {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user || !m_text) return;
    const int64_t amount = user->GetCurrency(m_currency);
    if (m_textAnim) {
        m_textAnim->SetValue(amount, animate);
    } else {
        SetText(amount);
    }
    if (animate && m_anim) m_anim->SetTrigger("start");
}

// The amount may be a number in the middle of a count and not the balance itself, so the colour
// changes at the step that crosses a limit.
void ProfileCurrencyCounter::SetText(int64_t amount) {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user || !m_text) return;
    const CurrencyData& data = user->GetCurrencyData(m_currency);
    switch (m_currency) {
        case Currency::SOFT:
        case Currency::HARD:
        case Currency::GOLDEN_FRAGMENTS:
            m_text->setText(UIConstants::GetIconString(UIConstants::FormatCurrency(amount),
                                                       UIConstants::GetCurrencyIcon(m_currency), m_alignment));
            break;
        // Keys are written as a fraction of their maximum, with the amount first and the maximum
        // second.
        case Currency::KEYS:
            m_text->setText(UIConstants::GetIconString(
                LocalizationManager::SharedInstance()->Localize(
                    "TID_FRACTION", {StringUtils::FormatNumber(amount), StringUtils::FormatNumber(data.max)}),
                UIConstants::IconType::KEYS, m_alignment));
            break;
        // Other currencies are left out altogether: neither the text nor its colour is touched.
        default: return;
    }
    // The limits themselves still count as normal, and a maximum of zero or less means that there
    // is none. With a minimum of 0 and a maximum of 10, the amount 10 keeps the default colour, 11
    // takes the maximum's and -1 the minimum's.
    if (amount < data.min) {
        m_text->setColor(m_colorWhenMinReached);
    } else if (data.max > 0 && amount > data.max) {
        m_text->setColor(m_colorWhenMaxReached);
    } else {
        m_text->setColor(m_defaultColor);
    }
}

// CurrencyButton

void CurrencyButton::SetAmount(std::string_view amountText, Currency currency, std::string_view previousAmountText) {
    if (m_amountText) {
        m_amountText->setText(UIConstants::GetIconString(amountText, UIConstants::GetCurrencyIcon(currency),
                                                         UIConstants::IconAlignment::LEFT));
    }
    // An empty old price switches its text off, so a button used again does not keep the one from
    // before.
    if (m_previousAmountText) {
        m_previousAmountText->object().SetActive(!previousAmountText.empty());
        if (!previousAmountText.empty()) m_previousAmountText->setText(previousAmountText);
    }
}

// No old price is passed on, so this form also hides one shown earlier.
void CurrencyButton::SetAmount(float amount, Currency currency) {
    SetAmount(StringUtils::FormatNumber(static_cast<double>(amount), 0), currency);
}

// MultiCurrencyButton

Ptr<CurrencyButton> MultiCurrencyButton::GetButton(Currency currency) const {
    // The currency's number is the index in m_buttons. A value outside the list, negative ones
    // included, gives null.
    const int index = static_cast<int>(currency);
    return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[index].get() : nullptr;
}

void MultiCurrencyButton::SetAmount(std::string_view amountText, Currency currency,
                                    std::string_view previousAmountText) {
    if (const Ptr<CurrencyButton> button = GetButton(currency))
        button->SetAmount(amountText, currency, previousAmountText);
    // Done even when the currency has no button: the others are then all switched off, and no
    // price in a wrong currency stays on show.
    SetButtonsVisibility(currency);
}

void MultiCurrencyButton::SetAmount(float amount, Currency currency, float previousAmount) {
    // Zero stands for no old price, and one equal to the new is not worth showing. An amount of 80
    // with 100 before shows both, while 80 with 80 or 0 before shows 80 alone.
    const std::string previous = previousAmount != 0.f && previousAmount != amount
                                     ? StringUtils::FormatNumber(static_cast<double>(previousAmount), 0)
                                     : std::string();
    SetAmount(StringUtils::FormatNumber(static_cast<double>(amount), 0), currency, previous);
}

void MultiCurrencyButton::SetButtonsVisibility(Currency currency) {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]) m_buttons[i]->object().SetActive(static_cast<int>(i) == static_cast<int>(currency));
    }
}

// CurrencyTextAnimator

std::string CurrencyTextAnimator::FormatValue(int64_t value) const {
    return UIConstants::GetIconString(StringUtils::FormatNumber(value), UIConstants::GetCurrencyIcon(m_currency),
                                      m_alignment);
}

// CurrencyShopPopupLauncher

void CurrencyShopPopupLauncher::OnCreate() {
    // The launcher's own event is used to set up the popup, and the handler must be removed with
    // the same object and method in OnDestroy.
    OnPopupInit.Add({this, &CurrencyShopPopupLauncher::OnShopPopupInit});
}

void CurrencyShopPopupLauncher::OnDestroy() {
    OnPopupInit.Remove({this, &CurrencyShopPopupLauncher::OnShopPopupInit});
}

void CurrencyShopPopupLauncher::OnShopPopupInit(PopupController* popup) {
    // A popup without a PopupShop component is left alone.
    if (const Ptr<PopupShop> shop = popup ? popup->GetComponent<PopupShop>() : nullptr) shop->Init(m_mode, ORIGIN);
}

}  // namespace game
