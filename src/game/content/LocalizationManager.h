#pragma once

#include "engine/base/Culture.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"

namespace game {

/// How `Localize` distorts texts, so that a developer can check layouts.
enum class LocalizationDebugMode { NONE, SHOW_TIDS, EXTRA_SIZE_30, EXTRA_SIZE_50, EXTRA_SIZE_100, REDUCED_SIZE_50 };

/// The texts of the current language, by text id. A text can name another as "<TID_OTHER>" and take parameters as
/// "%U0",
/// "%U1" and so on. One that is missing or empty shows as "#" and its id.
///
/// Whoever changes the language stores the choice and broadcasts LANGUAGE_CHANGED; this class does neither.
class LocalizationManager {
public:
    using DebugMode = LocalizationDebugMode;
    using Table = std::map<std::string, std::string, std::less<>>;

    struct LanguageItemData {
        std::string m_strSKU = "SKU_Unknown";
        int m_iOrder = -1;
        std::string m_strISOCode;
        bool m_bInAndroid = true;
        bool m_bInIOS = false;
        std::string m_strLanguageFile;
        std::string m_strLanguageTID;
    };

    static Ptr<LocalizationManager> SharedInstance();

    /// The current language stays as it is.
    void Initialise(std::span<const LanguageItemData> languages, std::string defaultSku, std::string folder);
    /// An unknown sku means the default language. False, with nothing changed, when that is unknown too.
    bool SetLanguage(std::string_view sku);
    bool ReloadLanguage();
    /// Takes from another language the texts that the current one lacks, until the next load.
    void FillEmptyTids(std::string_view fillSku);
    const std::string& GetCurrentLanguageSKU() const { return m_strCurrentLanguageSKU; }
    std::string GetDefaultSystemLanguage() const { return "lang_chinese"; }

    /// `Localize("TID_STAGE", {"3", "5"})`.
    std::string Localize(std::string_view tid, const std::vector<std::string>& parameters = {}) const;
    /// Without parameters and without the debug mode.
    std::string Get(std::string_view tid) const;
    /// Whether the current language has a text for the id.
    bool Has(std::string_view tid) const;
    /// A placeholder beyond the parameters becomes empty, unless there are none at all. Parameters are taken literally.
    static std::string ReplaceParameters(std::string_view text, const std::vector<std::string>& parameters);
    std::string ApplyDebugSizeModifier(std::string text) const;

    /// The current language's; until there is one, the device's.
    const engine::Culture& Culture() const { return *m_kCulture; }
    void SetCulture(std::string_view name) { m_kCulture = &engine::Culture::Get(name); }
    /// The name of the device's.
    static const std::string& CultureCode() { return engine::Culture::System().name; }

    DebugMode debugMode() const { return m_debugMode; }
    void setDebugMode(DebugMode mode) { m_debugMode = mode; }

    /// Reads the lines "id=text" of a language file, and passes over all others. Of two lines for an id the last holds.
    static Table ReadDictionary(std::string_view text);

private:
    static constexpr std::string_view NO_LANGUAGE = "None";

    struct Expansion;

    const LanguageItemData* GetLanguageData(std::string_view sku) const;
    Table LoadLanguage(const LanguageItemData& language) const;
    void Expand(std::string_view tid, Expansion& expansion) const;

    OrderedMap<std::string, LanguageItemData> m_kLanguagesInfo;
    std::string m_strDefaultLanguageSKU{NO_LANGUAGE};
    std::string m_strLanguagesFolder;
    std::string m_strCurrentLanguageSKU{NO_LANGUAGE};
    Table m_kCurrentLanguageContent;
    const engine::Culture* m_kCulture = &engine::Culture::System();
    DebugMode m_debugMode = DebugMode::NONE;
};

}  // namespace game
