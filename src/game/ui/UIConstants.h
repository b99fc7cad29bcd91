/*
 * Keeps the interface's tunable values in one shared asset and hands them out through static
 * functions, so callers never hold the asset themselves. Each inline accessor goes through
 * instance() and returns a private member: strings and lists as const references into the asset,
 * colours and numbers as copies. The members below carry their starting values, except the lists,
 * which start empty. The functions declared without a body take an enum or a sku and answer with a
 * colour, an icon or a piece of tagged text.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "game/content/DefinitionNode.h"
#include "game/core/singletons/SingletonAsset.h"
#include "game/ui/fx/Gradient4.h"
#include "game/ui/layout/UISafeArea.h"

namespace engine {
// Declarations are enough here, because the class only holds these types through std::shared_ptr,
// which accepts an incomplete type.
class Sprite;
class Template;
}  // namespace engine

namespace game {

// Declared without their enumerators, which keeps the defining headers out of this one. A scoped
// enum declared this way has int as its underlying type, so the definitions must not choose
// another.
enum class Currency;
enum class DragonStat;
enum class DragonTier;
enum class Rarity;

/// The interface's settings, and the tags that put icons and colours into its texts.
class UIConstants : public SingletonAsset<UIConstants> {
    CLASS(UIConstants, SingletonAsset<UIConstants>)

public:
    enum class IconType { NONE, COINS, PC, GOLDEN_FRAGMENTS, KEYS };
    enum class IconAlignment { NONE, LEFT, RIGHT };
    // COUNT has to stay last: its value, 3, is the number of entries before it, NONE included.
    enum class SpecialDevice { NONE, IPHONE_X, ANDROID_MAX_ASPECT_RATIO, COUNT };

    // The names of the currencies' sprites among letters.
    static const std::string& TEXT_SPRITE_SC() { return instance()->m_textSpriteSC; }
    // The reference points into the shared asset, so copy the string if it must outlive that
    // asset.
    static const std::string& TEXT_SPRITE_PC() { return instance()->m_textSpritePC; }
    static const std::string& TEXT_SPRITE_GOLDEN_EGG_FRAGMENT() { return instance()->m_textSpriteGoldenEggFragment; }
    static const std::string& TEXT_SPRITE_KEY() { return instance()->m_textSpriteKeys; }

    // Resource folders.
    static const std::string& UI_SPRITESHEET_PATH() { return instance()->m_uiSpritesheetPath; }
    static const std::string& DISGUISE_ICONS_PATH() { return instance()->m_disguiseIconsPath; }
    static const std::string& FIRE_ICONS_PATH() { return instance()->m_fireIconsPath; }
    static const std::string& PET_ICONS_PATH() { return instance()->m_petIconsPath; }
    static const std::string& POWER_ICONS_PATH() { return instance()->m_powerIconsPath; }
    static const std::string& POWER_MINI_ICONS_PATH() { return instance()->m_powerMiniIconsPath; }
    static const std::string& SHOP_ICONS_PATH() { return instance()->m_shopIconsPath; }
    static const std::string& LANGUAGE_ICONS_PATH() { return instance()->m_languageIconsPath; }
    static const std::string& MISSION_ICONS_PATH() { return instance()->m_missionIconsPath; }
    static const std::string& EGG_ICONS_PATH() { return instance()->m_eggIconsPath; }
    static const std::string& SEASON_ICONS_PATH() { return instance()->m_seasonIconsPath; }
    static const std::string& SEASONAL_PARTICLES_PATH() { return instance()->m_seasonalParticlesPath; }
    static const std::string& MODIFIER_ICONS_PATH() { return instance()->m_modifierIconsPath; }
    static const std::string& LIVE_EVENTS_ICONS_PATH() { return instance()->m_liveEventsIconsPath; }
    static const std::string& DRAGON_STATS_ICONS_PATH() { return instance()->m_dragonStatsIconsPath; }
    static const std::string& LEAGUE_ICONS_PATH() { return instance()->m_leagueIconsPath; }
    static const std::string& GV_LOGO_PATH() { return instance()->m_gvLogoPath; }
    static const std::string& PLK_LOGO_PATH() { return instance()->m_plkLogoPath; }
    static const std::string& SHARE_SCREENS_PATH() { return instance()->m_shareScreensPath; }

    // By rarity.
    static const auto& RARITY_COLORS() { return instance()->m_rarityColors; }
    // Hands out the whole list, which may be empty, so check its size before indexing.
    static const auto& RARITY_TEXT_GRADIENTS() { return instance()->m_rarityTextGradients; }
    static const auto& RARITY_ICONS() { return instance()->m_rarityIcons; }

    // By tier.
    static const auto& dragonTiersSFX() { return instance()->m_dragonTiersSFX; }
    static const auto& dragonTierIcons() { return instance()->m_dragonTierIcons; }

    // Colours.
    static Color ERROR_MESSAGE_COLOR() { return instance()->m_colorErrorMessage; }
    // Colours come back by value; changing the result leaves the settings untouched.
    static Color PET_CATEGORY_EAT() { return instance()->m_petCategoryColorEat; }
    static Color PET_CATEGORY_HEALTH() { return instance()->m_petCategoryColorHealth; }
    static Color PET_CATEGORY_SPEED() { return instance()->m_petCategoryColorSpeed; }
    static Color PET_CATEGORY_SCORE() { return instance()->m_petCategoryColorScore; }
    static Color PET_CATEGORY_FIRE() { return instance()->m_petCategoryColorFire; }
    static Color PET_CATEGORY_DEFENSE() { return instance()->m_petCategoryColorDefense; }
    static Color PET_CATEGORY_SPECIAL() { return instance()->m_petCategoryColorSpecial; }
    static Color PET_CATEGORY_BABY() { return instance()->m_petCategoryColorBaby; }
    static Color PET_CATEGORY_DEFAULT() { return instance()->m_petCategoryColorDefault; }
    static Color CURRENCY_COLOR_SC() { return instance()->m_currencyColorSC; }
    static Color CURRENCY_COLOR_HC() { return instance()->m_currencyColorHC; }
    static Color CURRENCY_COLOR_REAL() { return instance()->m_currencyColorReal; }

    // Animations. Durations are in seconds.
    static float openEggExplosionDuration() { return instance()->m_openEggExplosionDuration; }
    static float openEggSpinIntensity() { return instance()->m_openEggSpinIntensity; }
    static Ease openEggSpinEase() { return instance()->m_openEggSpinEase; }
    static float resultsXPBarSpeed() { return instance()->m_resultsXPBarSpeed; }
    static Range resultsXPBarMinMaxDuration() { return instance()->m_resultsXPBarMinMaxDuration; }
    static float resultsEggDuration() { return instance()->m_resultsEggDuration; }

    // The screen.
    static Vec2 CANVAS_REFERENCE_RESOLUTION() { return instance()->m_canvasReferenceResolution; }
    static float MAP_MARKERS_DEPTH() { return instance()->m_mapMarkersDepth; }
    // Width over height: UIUtils::screenAspectRationType compares it with 1.9 and 1.5 to tell 2:1,
    // 16:9 and 4:3 apart.
    static float ASPECT_RATIO();
    /// The reference height, at the screen's shape.
    static Vec2 CANVAS_SIZE();
    static SpecialDevice specialDevice();
    /// What to keep clear at each edge, in canvas units.
    static UISafeArea safeArea();
    static float menuCameraTransitionDuration();

    static Color GetRarityColor(Rarity rarity);
    // The argument's type picks the overload. A plain integer fits neither, since it does not
    // convert to a scoped enum.
    static Color GetRarityColor(std::string_view raritySku);
    // Returns a reference, unlike the colour getters around it; bind it to a const reference or
    // copy it.
    static const Gradient4& GetRarityTextGradient(Rarity rarity);
    static Color GetPowerColor(std::string_view powerSku);
    static Color GetPetCategoryColor(std::string_view categorySku);
    static Color GetDragonStatColor(DragonStat stat);
    static Color GetDragonTierColor(DragonTier tier);
    static Ptr<SceneObject> GetTierIcon(DragonTier tier);
    static const std::string& GetDragonTierSFX(DragonTier tier);
    /// The tier's name in its colour; for the last tier, its icon.
    static std::string GetTierTag(const Definition& tierDefinition);

    static IconType GetCurrencyIcon(Currency currency);
    static std::string GetIconName(IconType icon);
    /// None if texts have no such sprite.
    static std::shared_ptr<Sprite> GetIconSprite(IconType icon);
    // Expects a bare sprite name, such as the "icon_sc" that TEXT_SPRITE_SC() starts with.
    static std::string GetSpriteTag(std::string_view spriteName);
    static std::string GetIconString(std::string_view text, IconType icon, IconAlignment alignment);
    static std::string GetIconString(int64_t amount, IconType icon, IconAlignment alignment);
    // Differs from the overload above only in its second argument. Currency and IconType do not
    // convert into each other, so a call cannot pick the wrong one silently.
    static std::string GetIconString(int64_t amount, Currency currency, IconAlignment alignment);
    /// "9,999", "15K", "2.5M".
    static std::string FormatCurrency(int64_t amount);

private:
    // These four are looked up by name among the sprites available to texts, so a changed value
    // needs a sprite of the same name there.
    std::string m_textSpriteSC = "icon_sc";
    std::string m_textSpritePC = "icon_pc";
    // The sprite's name does not resemble the member's; search the assets for the value, not for
    // the identifier.
    std::string m_textSpriteGoldenEggFragment = "icon_dragon_scale";
    std::string m_textSpriteKeys = "icon_key";

    // Names a sheet and not a folder, hence no slash at the end, unlike the paths below.
    std::string m_uiSpritesheetPath = "UI/Common/SpriteSheets/UI_spritesheet";
    // The folders end in a slash so that an icon's name can be appended directly, as in
    // "UI/Metagame/Dragons/Disguises/" + name. UIUtils::enableButton adds its own slash to the
    // folder it is given, so one of these would end up with two.
    std::string m_disguiseIconsPath = "UI/Metagame/Dragons/Disguises/";
    std::string m_fireIconsPath = "UI/Metagame/Fires/Icons/";
    std::string m_petIconsPath = "UI/Metagame/Pets/Icons/";
    std::string m_powerIconsPath = "UI/Metagame/Powers/";
    std::string m_powerMiniIconsPath = "UI/Common/Icons/";
    std::string m_shopIconsPath = "UI/Metagame/Shop/";
    std::string m_languageIconsPath = "UI/Metagame/Settings/";
    std::string m_missionIconsPath = "UI/Metagame/Missions/Icons/";
    std::string m_eggIconsPath = "UI/Metagame/Eggs/";
    std::string m_seasonIconsPath = "UI/Metagame/Seasons/";
    std::string m_seasonalParticlesPath = "UI/FX/Seasons/";
    // Powers, modifiers and live events start with the same folder but are separate settings:
    // moving the folder means changing all three, and icons in it need names that differ across
    // the three uses.
    std::string m_modifierIconsPath = "UI/Metagame/Powers/";
    std::string m_liveEventsIconsPath = "UI/Metagame/Powers/";
    std::string m_dragonStatsIconsPath = "UI/Metagame/Dragons/Stats/";
    std::string m_leagueIconsPath = "UI/Metagame/Leagues/";
    std::string m_gvLogoPath = "UI/Common/Logo/";
    std::string m_plkLogoPath = "UI/Menu/XPromo/Logo/";
    std::string m_shareScreensPath = "UI/Social/";

    // Three parallel lists by rarity. An entry added to one needs its counterpart at the same
    // position in the others.
    std::vector<Color> m_rarityColors;
    std::vector<Gradient4> m_rarityTextGradients;
    std::vector<std::shared_ptr<Sprite>> m_rarityIcons;

    // Parallel lists by tier, to be kept in the same order. The colours have no list accessor,
    // unlike the sounds and icons.
    std::vector<Color> m_dragonTierColors;
    std::vector<std::string> m_dragonTiersSFX;
    // The asset shares ownership of these templates, and an entry can be null.
    std::vector<std::shared_ptr<Template>> m_dragonTierIcons;

    Color m_colorErrorMessage = Color::red;
    Color m_petCategoryColorEat = Color::white;
    Color m_petCategoryColorHealth = Color::white;
    Color m_petCategoryColorSpeed = Color::white;
    Color m_petCategoryColorScore = Color::white;
    Color m_petCategoryColorFire = Color::white;
    Color m_petCategoryColorDefense = Color::white;
    Color m_petCategoryColorSpecial = Color::white;
    Color m_petCategoryColorBaby = Color::white;
    Color m_petCategoryColorDefault = Color::white;
    // No inline accessor returns these three; GetDragonStatColor is the public way to ask for a
    // stat's colour.
    Color m_dragonStatColorHp = Color::red;
    Color m_dragonStatColorSpeed = Color::cyan;
    Color m_dragonStatColorEnergy = Color::yellow;
    Color m_currencyColorSC = Color::yellow;
    Color m_currencyColorHC = Color::magenta;
    Color m_currencyColorReal = Color::white;

    float m_openEggExplosionDuration = 3.6f;
    float m_openEggSpinIntensity = 50.f;
    Ease m_openEggSpinEase = Ease::OutExpo;
    float m_resultsXPBarSpeed = 0.15f;
    // The shortest and longest duration, 1 to 3 seconds; keep the first no greater than the
    // second.
    Range m_resultsXPBarMinMaxDuration{1.f, 3.f};
    float m_resultsEggDuration = 1.f;
    float m_menuCameraTransitionDuration = 0.5f;

    // The shape is 4:3. CANVAS_SIZE keeps the height of 1536 and lets the width follow the screen,
    // so a 16:9 screen gets about 2731 by 1536.
    Vec2 m_canvasReferenceResolution{2048.f, 1536.f};
    float m_mapMarkersDepth = -50.f;
    // Lies between 16:9 (about 1.78) and 2:1. UIUtils::screenAspectRationType has its own limit of
    // 1.9, so a ratio of 1.92 counts as 2:1 there and is still below this one; changing one does
    // not move the other.
    float m_androidSafeAreaAspectRatioThreshold = 1.95f;
    // Starts empty, so an index into it needs a check first.
    std::vector<UISafeArea> m_safeAreas;
};

}  // namespace game
