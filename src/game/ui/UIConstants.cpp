/*
 * Gives the rest of the game its shared interface values: colours, icons, text tags, screen
 * measures and timings. Most come from fields of one shared instance, which static functions read
 * at each call. Tables are indexed directly by enum value, so their order has to follow the enums.
 * The text functions build on each other: a currency leads to an icon, the icon to a sprite name,
 * and the name to a tag placed beside the text.
 */
#include "game/ui/UIConstants.h"

#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "engine/text/TextSettings.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Colors.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/meta/rewards/Reward.h"

namespace game {
namespace {

// The tier with this order is shown as an icon instead of a coloured name.
constexpr int LAST_TIER = 6;

// Standard containers check the index in at() and throw when it is out of range. A negative key
// turns into a huge index and fails the same way. Callers that want a fallback test the range
// first.
const auto& EntryFor(const auto& table, auto key) {
    return table.at(static_cast<size_t>(key));
}

}  // namespace

DESCRIBE(UIConstants, m_textSpriteSC, m_textSpritePC, m_textSpriteGoldenEggFragment, m_textSpriteKeys,
         m_uiSpritesheetPath, m_disguiseIconsPath, m_fireIconsPath, m_petIconsPath, m_powerIconsPath,
         m_powerMiniIconsPath, m_shopIconsPath, m_languageIconsPath, m_missionIconsPath, m_eggIconsPath,
         m_seasonIconsPath, m_seasonalParticlesPath, m_modifierIconsPath, m_liveEventsIconsPath, m_dragonStatsIconsPath,
         m_leagueIconsPath, m_gvLogoPath, m_plkLogoPath, m_shareScreensPath, m_rarityColors, m_rarityTextGradients,
         m_rarityIcons, m_dragonTierColors, m_dragonTiersSFX, m_dragonTierIcons, m_colorErrorMessage,
         m_petCategoryColorEat, m_petCategoryColorHealth, m_petCategoryColorSpeed, m_petCategoryColorScore,
         m_petCategoryColorFire, m_petCategoryColorDefense, m_petCategoryColorSpecial, m_petCategoryColorBaby,
         m_petCategoryColorDefault, m_dragonStatColorHp, m_dragonStatColorSpeed, m_dragonStatColorEnergy,
         m_currencyColorSC, m_currencyColorHC, m_currencyColorReal, m_openEggExplosionDuration, m_openEggSpinIntensity,
         m_openEggSpinEase, m_resultsXPBarSpeed, m_resultsXPBarMinMaxDuration, m_resultsEggDuration,
         m_menuCameraTransitionDuration, m_canvasReferenceResolution, m_mapMarkersDepth,
         m_androidSafeAreaAspectRatioThreshold, m_safeAreas)

float UIConstants::ASPECT_RATIO() {
    return Screen::Size().x / Screen::Size().y;
}

// The height is fixed and the width follows the window: with a reference height of 500, a window
// of 2000 by 1000 gives a canvas of 1000 by 500.
Vec2 UIConstants::CANVAS_SIZE() {
    return Vec2(ASPECT_RATIO(), 1.f) * CANVAS_REFERENCE_RESOLUTION().y;
}

// Neither this nor the safe area is remembered, because a window can change its shape.
UIConstants::SpecialDevice UIConstants::specialDevice() {
    // A ratio exactly at the threshold still counts as an ordinary device.
    const bool wide = ASPECT_RATIO() > instance()->m_androidSafeAreaAspectRatioThreshold;
    return wide ? SpecialDevice::ANDROID_MAX_ASPECT_RATIO : SpecialDevice::NONE;
}

// Returns margins from the canvas edges, not a rectangle. By default they are the authored ones
// for the device's shape; the debug setting switches to margins worked out from a rectangle in
// screen pixels.
UISafeArea UIConstants::safeArea() {
    if (!DebugSettings::useEngineSafeArea()) return EntryFor(instance()->m_safeAreas, specialDevice());
    const Rect safe = DebugSettings::debugSafeArea();
    // Take a screen of 2000 by 1000, a canvas of 1000 by 500 and a safe rectangle from (100, 0) to
    // (1900, 950). The low corner gives left 50 and bottom 0; the high corner leaves 5% on each
    // axis, so right 50 and top 25.
    const Vec2 low = safe.min() / Screen::Size() * CANVAS_SIZE();
    const Vec2 high = (Vec2::one - safe.max() / Screen::Size()) * CANVAS_SIZE();
    return {.left = low.x, .top = high.y, .right = high.x, .bottom = low.y};
}

float UIConstants::menuCameraTransitionDuration() {
    const float authored = instance()->m_menuCameraTransitionDuration;
    const float preferred = DebugSettings::Prefs_GetFloatPlayer("MENU_CAMERA_TRANSITION_DURATION", authored);
    // Zero or a negative preference falls back to the authored duration.
    return preferred > 0.f ? preferred : authored;
}

Color UIConstants::GetRarityColor(Rarity rarity) {
    return EntryFor(RARITY_COLORS(), rarity);
}

Color UIConstants::GetRarityColor(std::string_view raritySku) {
    return GetRarityColor(Metagame::Reward::SkuToRarity(raritySku));
}

const Gradient4& UIConstants::GetRarityTextGradient(Rarity rarity) {
    return EntryFor(RARITY_TEXT_GRADIENTS(), rarity);
}

Color UIConstants::GetPowerColor(std::string_view powerSku) {
    return DragonPowerUp::GetColor(
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, powerSku));
}

Color UIConstants::GetPetCategoryColor(std::string_view categorySku) {
    // Holds functions, not colours, so the table can be built at compile time while the colour is
    // read from the instance when asked for.
    static constexpr std::pair<std::string_view, Color (*)()> COLORS[] = {
        {"eat", PET_CATEGORY_EAT},         {"health", PET_CATEGORY_HEALTH}, {"speed", PET_CATEGORY_SPEED},
        {"score", PET_CATEGORY_SCORE},     {"fire", PET_CATEGORY_FIRE},     {"defense", PET_CATEGORY_DEFENSE},
        {"special", PET_CATEGORY_SPECIAL},
    };
    for (const auto& [sku, color] : COLORS) {
        if (sku == categorySku) return color();
    }
    // Any sku that is not in the table ends here.
    return PET_CATEGORY_DEFAULT();
}

Color UIConstants::GetDragonStatColor(DragonStat stat) {
    const UIConstants& self = *instance();
    // The order has to match DragonStat, whose value is the index. A stat beyond these three gets
    // white instead of an exception.
    const std::array colors{self.m_dragonStatColorHp, self.m_dragonStatColorSpeed, self.m_dragonStatColorEnergy};
    return static_cast<size_t>(stat) < colors.size() ? EntryFor(colors, stat) : Color::white;
}

Color UIConstants::GetDragonTierColor(DragonTier tier) {
    return EntryFor(instance()->m_dragonTierColors, tier);
}

Ptr<SceneObject> UIConstants::GetTierIcon(DragonTier tier) {
    return EntryFor(dragonTierIcons(), tier)->root();
}

const std::string& UIConstants::GetDragonTierSFX(DragonTier tier) {
    return EntryFor(dragonTiersSFX(), tier);
}

// Returns markup for a text field, not plain text. The definition's order serves directly as the
// index into the tier colours, so the orders below the last tier must fit that table.
std::string UIConstants::GetTierTag(const Definition& tierDefinition) {
    const int tier = tierDefinition->GetAsInt("order");
    if (tier == LAST_TIER) return GetSpriteTag(tierDefinition->Get("icon"));
    return fmt::format("<color=#{}>{}</color>", Colors::ToHexString(EntryFor(instance()->m_dragonTierColors, tier), ""),
                       tierDefinition->GetLocalized("tidName"));
}

UIConstants::IconType UIConstants::GetCurrencyIcon(Currency currency) {
    using enum IconType;
    // In the order of the currencies. Real money has no icon.
    constexpr std::array ICONS{COINS, PC, NONE, GOLDEN_FRAGMENTS, KEYS};
    // Index 2 is real money and gives NONE, as does any value past the end, such as 5.
    return static_cast<size_t>(currency) < ICONS.size() ? EntryFor(ICONS, currency) : NONE;
}

std::string UIConstants::GetIconName(IconType icon) {
    switch (icon) {
        case IconType::COINS: return TEXT_SPRITE_SC();
        case IconType::PC: return TEXT_SPRITE_PC();
        case IconType::GOLDEN_FRAGMENTS: return TEXT_SPRITE_GOLDEN_EGG_FRAGMENT();
        case IconType::KEYS: return TEXT_SPRITE_KEY();
        // NONE has an empty name, so callers that build a tag have to rule it out first.
        default: return {};
    }
}

std::shared_ptr<Sprite> UIConstants::GetIconSprite(IconType icon) {
    // Uses the same name as the text tag, so a separate image and an icon inside a text show the
    // same sprite.
    return TextSettings::Shared().FindSharedSprite(GetIconName(icon));
}

std::string UIConstants::GetSpriteTag(std::string_view spriteName) {
    return fmt::format("<sprite name=\"{}\">", spriteName);
}

std::string UIConstants::GetIconString(std::string_view text, IconType icon, IconAlignment alignment) {
    // Without this test an icon of NONE would put a tag with no sprite name into the text.
    if (icon == IconType::NONE || alignment == IconAlignment::NONE) return std::string(text);
    const std::string tag = GetSpriteTag(GetIconName(icon));
    // No space is added between icon and text; a caller that wants one has to include it in the
    // text.
    return alignment == IconAlignment::LEFT ? tag + std::string(text) : std::string(text) + tag;
}

std::string UIConstants::GetIconString(int64_t amount, IconType icon, IconAlignment alignment) {
    return GetIconString(StringUtils::FormatNumber(amount), icon, alignment);
}

// A currency without an icon, such as real money, comes out as the formatted number alone.
std::string UIConstants::GetIconString(int64_t amount, Currency currency, IconAlignment alignment) {
    return GetIconString(amount, GetCurrencyIcon(currency), alignment);
}

std::string UIConstants::FormatCurrency(int64_t amount) {
    // The conversion to double is exact only up to 2 to the power of 53, about nine quadrillion;
    // larger amounts may lose their last digits.
    return StringUtils::FormatBigNumber(static_cast<double>(amount), 2, 10'000, 1'000'000);
}

}  // namespace game
