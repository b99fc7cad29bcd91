#pragma once

namespace game {

enum class OfferPackType {
    PROGRESSION,
    PUSHED,
    ROTATIONAL,
    REMOVE_ADS,
    FREE,
    REFERRAL,
    SC,
    HC,
    DRAGON_DISCOUNT,
    WELCOME_BACK,
    COUNT
};

/// How the rules and the save name each type, in the order of the values.
inline constexpr std::array<std::string_view, static_cast<size_t>(OfferPackType::COUNT)> OFFER_PACK_TYPE_NAMES = {
    "progression", "push", "rotational", "removeads", "free", "referral", "sc", "hc", "dragon_discount", "welcomeback"};

}  // namespace game
