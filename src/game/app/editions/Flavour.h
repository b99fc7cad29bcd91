/*
 * Holds one edition as plain data: texts, platform choices, a set of enabled settings and three
 * blacklists. The factory fills the private fields through friendship; after that, SetSetting is
 * the only public setter. Settings and blacklists work in opposite senses: a setting missing from
 * its set is off, while a name missing from a blacklist is allowed.
 */
#pragma once

#include "game/app/GameSettings.h"

namespace game {

enum class FlavourSettingKey {
    SHOW_LANGUAGE_SELECTOR,
    BLOOD_ALLOWED,
    INSTAGRAM_ALLOWED,
    TWITTER_ALLOWED,
    WECHAT_ALLOWED,
    SIWA_ALLOWED,
    SHOW_SPLASH_LEGAL_TEXT,
    CORPSES_ALLOWED,
    MACABRE_ALLOWED,
    WEAPONS_ALLOWED,
    SHOW_CONSUME_PROPERLY_REMINDER,
};

/// An edition: what differs between the game's regions. The `FlavourManager` has the current one.
class Flavour {
public:
    using SettingKey = FlavourSettingKey;
    enum class ESocialPlatform { Facebook, Weibo };
    // The enumerator names are data: lower-cased, they become the variant's text, so a rename
    // changes that text.
    enum class EAddressablesVariant { WW, CN, KR };
    enum class EDevicePlatform { iOS, Android };

    static constexpr std::string_view DEVICEPLATFORM_IOS = "iOS";
    static constexpr std::string_view DEVICEPLATFORM_ANDROID = "Android";
    static constexpr EAddressablesVariant ADDRESSABLES_VARIANT_DEFAULT = EAddressablesVariant::WW;
    // Must stay the lower-case name of the default variant above, as a value without a name falls
    // back to it.
    static constexpr std::string_view ADDRESSABLES_VARIANT_DEFAULT_SKU = "ww";

    /// "WW", "CN" or "KR".
    const std::string& Sku() const { return m_sku; }
    ESocialPlatform SocialPlatform() const { return m_socialPlatform; }
    EAddressablesVariant AddressablesVariant() const { return m_addressablesVariant; }
    std::string AddressablesVariantAsString() const { return EAddressablesVariantToString(m_addressablesVariant); }
    static std::string EAddressablesVariantToString(EAddressablesVariant variant);
    /// The property of a share location's definition that holds its link.
    const std::string& ShareLocationDef() const { return m_shareLocationDef; }
    const GameSettings::ShareData& ShareData() const { return m_shareData; }
    const std::string& GameWebsiteUrl() const { return m_gameWebsiteUrl; }
    /// The only language on offer; empty when all are.
    const std::string& GetMonoLanguageSku() const { return m_monoLanguageSku; }

    bool GetSetting(SettingKey key) const { return m_settingsOn.contains(key); }
    /// Lasts until the edition is set up again.
    void SetSetting(SettingKey key, bool value);

    // Compares the whole identifier, with no prefix matching or case folding.
    bool CanPlaySFX(std::string_view soundId) const { return !m_blackListSFX.contains(soundId); }
    bool CanSpawnEntity(std::string_view templateName) const { return !m_blackListEntities.contains(templateName); }
    bool HasBlacklistedEntities() const { return !m_blackListEntities.empty(); }
    bool IsAccessoryBlacklisted(std::string_view skinSku, std::string_view accessory) const;

private:
    friend class FlavourFactory;
    using Names = std::set<std::string, std::less<>>;
    using NamesBySkin = std::map<std::string, Names, std::less<>>;

    std::string m_sku;
    ESocialPlatform m_socialPlatform = ESocialPlatform::Facebook;
    EAddressablesVariant m_addressablesVariant = ADDRESSABLES_VARIANT_DEFAULT;
    std::string m_shareLocationDef;
    GameSettings::ShareData m_shareData;
    std::string m_gameWebsiteUrl;
    std::string m_monoLanguageSku;
    std::set<SettingKey> m_settingsOn;
    // Left empty, as in the Korean edition, it lets every sound play.
    Names m_blackListSFX;
    Names m_blackListEntities;
    // Maps a skin to the accessories it may not wear; a piece banned for one skin stays allowed
    // for the others.
    NamesBySkin m_blackListAccessories;
};

}  // namespace game
