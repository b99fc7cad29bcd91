/*
 * Builds an edition from a country code and a device platform. China is assembled from an empty
 * edition and Korea by altering a finished worldwide one, so a change to the worldwide edition
 * reaches Korea unless Korea overrides it, but does not reach China. The private helpers return
 * the name lists that fill the sound and accessory blacklists, and editions may share a list.
 */
#include "game/app/editions/FlavourFactory.h"

#include "engine/base/Strings.h"

namespace game {

Flavour FlavourFactory::CreateFlavour(std::string_view countryCode, Flavour::EDevicePlatform platform) {
    // Decided before the country is read: Android with "CN" still gets the worldwide edition.
    if (platform == Flavour::EDevicePlatform::Android) return Worldwide();
    // Folding the case lets "kr" and "KR" choose the same edition; an empty or other code falls
    // through to worldwide.
    const std::string country = Strings::ToUpper(countryCode);
    return country == "CN" ? China() : country == "KR" ? Korea() : Worldwide();
}

Flavour FlavourFactory::Worldwide() {
    using enum Flavour::SettingKey;
    Flavour flavour;
    flavour.m_sku = "WW";
    // Assigning replaces the whole set, so a setting not listed is off, such as WECHAT_ALLOWED
    // here.
    flavour.m_settingsOn = {SHOW_LANGUAGE_SELECTOR, BLOOD_ALLOWED,   TWITTER_ALLOWED, INSTAGRAM_ALLOWED,
                            CORPSES_ALLOWED,        MACABRE_ALLOWED, WEAPONS_ALLOWED};
    flavour.m_shareLocationDef = "url";
    flavour.m_shareData = GameSettings::ShareDataAndroid();
    flavour.m_gameWebsiteUrl = GameSettings::GameWebsiteUrl();
    // China's Android phones play this edition too.
    flavour.m_blackListSFX = SoundsBannedInChina();
    // Bans the replacement pieces, not the originals: dragon_cthulhu_3 loses its spoon and keeps
    // its knife, the reverse of the Chinese edition.
    flavour.m_blackListAccessories = AccessoriesOnlyForChina();
    return flavour;
}

Flavour FlavourFactory::Korea() {
    // Inherits the worldwide links, share data and accessory blacklist; the lines below change
    // only what differs.
    Flavour flavour = Worldwide();
    flavour.m_sku = "KR";
    flavour.m_addressablesVariant = Flavour::EAddressablesVariant::KR;
    flavour.SetSetting(Flavour::SettingKey::BLOOD_ALLOWED, false);
    flavour.SetSetting(Flavour::SettingKey::CORPSES_ALLOWED, false);
    // The worldwide edition fills this list for China's sake, so without the clear those voices
    // would stay blocked in Korea.
    flavour.m_blackListSFX.clear();
    return flavour;
}

Flavour FlavourFactory::China() {
    using enum Flavour::SettingKey;
    // Starts from nothing, so blood, corpses, weapons and the language selector are off simply by
    // not being listed below.
    Flavour flavour;
    flavour.m_sku = "CN";
    flavour.m_socialPlatform = Flavour::ESocialPlatform::Weibo;
    flavour.m_addressablesVariant = Flavour::EAddressablesVariant::CN;
    flavour.m_settingsOn = {WECHAT_ALLOWED, SHOW_SPLASH_LEGAL_TEXT, SHOW_CONSUME_PROPERLY_REMINDER};
    flavour.m_shareLocationDef = "urlChina";
    flavour.m_shareData = GameSettings::ShareDataChina();
    flavour.m_gameWebsiteUrl = GameSettings::GameWebsiteUrlChina();
    flavour.m_monoLanguageSku = "lang_chinese";
    flavour.m_blackListSFX = SoundsBannedInChina();
    // Full template names, folder included, because CanSpawnEntity compares the whole text.
    flavour.m_blackListEntities = {"Water/PF_TubeMan", "Junk/PF_BadJunkBone", "Junk/PF_BadJunkEye",
                                   "Junk/PF_BadJunkFrog", "Junk/PF_BadJunkMagicBottle"};
    flavour.m_blackListAccessories = AccessoriesBannedInChina();
    return flavour;
}

Flavour::Names FlavourFactory::SoundsBannedInChina() {
    // Numbered takes are listed singly: gv_soldier_death_02 is banned while gv_soldier_death_03 is
    // not.
    return {"gv_villager_alert_01",  "gv_villager_alert_02",   "gv_villager_alert_03",   "gv_villager_alert_04",
            "gv_villager_death_01",  "gv_villager_death_02",   "gv_villager_death_03",   "gv_villager_death_04",
            "gv_villager_death_05",  "gv_bakerwoman_alert_01", "gv_bakerwoman_alert_02", "gv_bakerwoman_dead_01",
            "gv_bakerwoman_dead_02", "gv_witch_dead_03",       "gv_goblin_dead_03",      "gv_soldier_death_02",
            "gv_soldier_death_04",   "gv_soldier_death_05",    "gv_soldier_death_06"};
}

// Keyed by skin, so a piece must be repeated for each skin that loses it: PF_Pirate_Hook appears
// under both dragon_bug_1 and dragon_crocodile_2.
Flavour::NamesBySkin FlavourFactory::AccessoriesBannedInChina() {
    using Names = Flavour::Names;
    return {
        {"dragon_bug_1", Names{"PF_Pirate_Hook", "PF_Pirate_Pegleg"}},
        {"dragon_bug_2", Names{"PF_Executioner_L_Hat"}},
        {"dragon_crocodile_2", Names{"PF_Pirate_Hook"}},
        {"dragon_tony_2", Names{"PF_tony_mafia_gun"}},
        {"dragon_devil_3", Names{"PF_Knight_Waist"}},
        {"dragon_jawfrey_3", Names{"PF_Orc_Axe"}},
        {"dragon_jawfrey_4", Names{"PF_Samurai_Sword"}},
        {"dragon_skeleton_0", Names{"PF_skeleton_body_fire", "PF_skeleton_tail_fire"}},
        {"dragon_skeleton_1", Names{"PF_skeleton_tail_fire_blue", "PF_skeleton_motu_axe", "PF_skeleton_motu_chest",
                                    "PF_skeleton_motu_hood", "PF_skeleton_motu_shin_LF", "PF_skeleton_motu_shin_RT",
                                    "PF_skeleton_motu_shoulder_LF", "PF_skeleton_motu_shoulder_RT"}},
        {"dragon_skeleton_2", Names{"PF_skeleton_termi_wing_LF", "PF_skeleton_termi_wing_RT", "PF_skeleton_body_fire",
                                    "PF_skeleton_tail_fire"}},
        {"dragon_skeleton_3",
         Names{"PF_skeleton_viking_axe", "PF_skeleton_mex_guitar", "PF_skeleton_mex_hat", "PF_skeleton_mex_jacket",
               "PF_skeleton_mex_sleeve_RT", "PF_skeleton_mex_sleeve_LF"}},
        {"dragon_skeleton_4",
         Names{"PF_skeleton_tail_fire_blue", "PF_skeleton_body_fire_blue", "PF_skeleton_viking_axe",
               "PF_skeleton_viking_necklace", "PF_skeleton_viking_belt", "PF_skeleton_viking_helmet",
               "PF_skeleton_viking_shield", "PF_skeleton_viking_shoulder_LF", "PF_skeleton_viking_shoulder_RT"}},
        {"dragon_dragonjira_4", Names{"PF_spartan_hand", "PF_spartan_shield"}},
        {"dragon_cthulhu_1", Names{"PF_cthulhu_1_belt_coat"}},
        {"dragon_cthulhu_2", Names{"PF_cthulhu_2_sword"}},
        {"dragon_cthulhu_3", Names{"PF_cthulhu_3_knife"}},
    };
}

Flavour::NamesBySkin FlavourFactory::AccessoriesOnlyForChina() {
    using Names = Flavour::Names;
    Flavour::NamesBySkin accessories{
        {"dragon_dragonjira_4", Names{"PF_spartan_shield_china"}},
        {"dragon_cthulhu_1", Names{"PF_cthulhu_1_magnifier"}},
        {"dragon_cthulhu_2", Names{"PF_cthulhu_2_spyglass"}},
        {"dragon_cthulhu_3", Names{"PF_cthulhu_3_spoon"}},
    };
    // Each skeleton's pieces are one joined entry, which matches none of them, so its bones stay covered.
    constexpr int SKELETON_SKINS = 5;
    // Covers skins 0 to 4, the same skeleton skins that the Chinese list names.
    for (int skin = 0; skin < SKELETON_SKINS; ++skin) {
        std::vector<std::string> pieces;
        for (const char* piece : {"facemask", "legpiece_LF", "legpiece_RT", "ribcage", "vertebra_1", "vertebra_2",
                                  "vertebra_3", "wing_LF", "wing_RT"}) {
            // The skin number comes last: "ribcage" for skin 2 gives PF_skeleton_ribcage_2.
            pieces.push_back(fmt::format("PF_skeleton_{}_{}", piece, skin));
        }
        // The subscript creates the skin's set, as no skeleton is listed above. Skin 0 ends with a
        // single text that starts "PF_skeleton_facemask_0;PF_skeleton_legpiece_LF_0".
        accessories[fmt::format("dragon_skeleton_{}", skin)].insert(Strings::Join(pieces, ";"));
    }
    return accessories;
}

}  // namespace game
