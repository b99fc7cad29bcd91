/*
 * Keeps the table of one language and turns text ids into finished texts. SetLanguage picks the
 * language's entry, loads its file through LoadLanguage and ReadDictionary, and switches the
 * culture with it. Localize then works on the loaded table in three steps: it expands references,
 * fills in parameters and applies the debug size. Languages must be registered with Initialise
 * before SetLanguage can find one.
 */
#include "game/content/LocalizationManager.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/device/Device.h"
#include "game/content/deltas/ContentDeltaManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/files/FileUtils.h"

namespace game {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;

/// Cuts the text, or pads it with its own beginning, to `factor` times as many characters.
std::string ExpandString(std::string_view text, float factor) {
    const std::u32string characters = Strings::ToUtf32(text);
    // Counts whole characters, not bytes, and rounds up: "Hello" at 1.3 needs 6.5, so 7, and
    // becomes "HelloHe"; at 0.5 it becomes "Hel". An empty text has the target 0, so the loop
    // below never starts.
    const auto target = static_cast<size_t>(std::ceil(characters.size() * factor));
    std::u32string result = characters;
    if (Strings::Contains(text, " ")) result += U' ';
    while (result.size() < target) result += characters;
    return Strings::FromUtf32(result.substr(0, target));
}

}  // namespace

/// A text being put together from its references.
struct LocalizationManager::Expansion {
    std::string text;
    std::vector<std::string_view> openTids;  // a reference to one of these is a cycle, and stays as written
    int referencesLeft = 256;                // a damaged file could otherwise double the text at every level
};

Ptr<LocalizationManager> LocalizationManager::SharedInstance() {
    static auto* const s_pInstance = new LocalizationManager;  // never destroyed, since other statics hold on to it
    return s_pInstance;
}

void LocalizationManager::Initialise(std::span<const LanguageItemData> languages, std::string defaultSku,
                                     std::string folder) {
    m_kLanguagesInfo.clear();
    for (const LanguageItemData& language : languages) m_kLanguagesInfo[language.m_strSKU] = language;
    m_strDefaultLanguageSKU = std::move(defaultSku);
    m_strLanguagesFolder = std::move(folder);
}

const LocalizationManager::LanguageItemData* LocalizationManager::GetLanguageData(std::string_view sku) const {
    const LanguageItemData* language = m_kLanguagesInfo.Find(sku);
    return language ? language : m_kLanguagesInfo.Find(m_strDefaultLanguageSKU);
}

bool LocalizationManager::SetLanguage(std::string_view sku) {
    if (sku == m_strCurrentLanguageSKU) return true;
    const LanguageItemData* language = GetLanguageData(sku);
    if (!language) return false;
    m_kCurrentLanguageContent = LoadLanguage(*language);
    // Stores the sku that was found, not the one asked for. If "lang_x" is unknown and the default
    // is "lang_a", then "lang_a" is current, and asking for "lang_x" again loads the file again.
    m_strCurrentLanguageSKU = language->m_strSKU;
    SetCulture(language->m_strISOCode);
    Device::SetAppLanguage(language->m_strISOCode);
    return true;
}

bool LocalizationManager::ReloadLanguage() {
    // Resetting the current sku gets past SetLanguage's early return for an unchanged language.
    // Before a language has been set, both skus are "None", so nothing is loaded and the result is
    // true.
    return SetLanguage(std::exchange(m_strCurrentLanguageSKU, NO_LANGUAGE));
}

void LocalizationManager::FillEmptyTids(std::string_view fillSku) {
    const LanguageItemData* language = GetLanguageData(fillSku);
    if (!language) return;
    for (auto& [tid, text] : LoadLanguage(*language)) {
        // The subscript adds an id that the table lacks with an empty text, so missing and empty
        // ids are filled alike.
        std::string& current = m_kCurrentLanguageContent[tid];
        if (current.empty()) current = std::move(text);
    }
}

LocalizationManager::Table LocalizationManager::LoadLanguage(const LanguageItemData& language) const {
    const std::string path = fmt::format("{}/{}", m_strLanguagesFolder, language.m_strLanguageFile);
    // A translator's copy in device storage holds over the packaged file.
    if (const std::string copy = path + ".txt"; FileUtils::FileExists(copy)) {
        Table table = ReadDictionary(FileUtils::OpenTextFileInDeviceStorage(copy).value_or(""));
        // A copy without a single usable line does not count, and the packaged file is read
        // instead.
        if (!table.empty()) return table;
    }
    return ReadDictionary(ContentDeltaManager::SharedInstance()->ProcessContentDeltasForFile(path).text);
}

LocalizationManager::Table LocalizationManager::ReadDictionary(std::string_view text) {
    Table table;
    for (const std::string_view line : Strings::Split(Strings::WithoutByteOrderMark(text), '\n')) {
        const size_t equals = line.find('=');
        // The cut is at the first "=", so "TID_A=x=1" gives the text "x=1". A line with no id or
        // with nothing after the "=" is passed over.
        if (equals == NOWHERE || equals == 0 || equals + 1 == line.size()) continue;
        table[Strings::Trim(line.substr(0, equals))] =
            Strings::Replace(Strings::Trim(line.substr(equals + 1)), "\\n", "\n");
    }
    return table;
}

std::string LocalizationManager::Localize(std::string_view tid, const std::vector<std::string>& parameters) const {
    if (m_debugMode == DebugMode::SHOW_TIDS) return std::string(tid);
    // References come first, so placeholders inside a referenced text are filled too, while a
    // parameter that holds "<TID_A>" is not expanded. The size comes last because it depends on
    // the finished length.
    return ApplyDebugSizeModifier(ReplaceParameters(Get(tid), parameters));
}

std::string LocalizationManager::Get(std::string_view tid) const {
    Expansion expansion;
    if (!tid.empty()) Expand(tid, expansion);
    return std::move(expansion.text);
}

bool LocalizationManager::Has(std::string_view tid) const {
    const auto entry = m_kCurrentLanguageContent.find(tid);
    return entry != m_kCurrentLanguageContent.end() && !entry->second.empty();
}

void LocalizationManager::Expand(std::string_view tid, Expansion& expansion) const {
    const auto entry = m_kCurrentLanguageContent.find(tid);
    if (entry == m_kCurrentLanguageContent.end() || entry->second.empty()) {
        expansion.text.append("#").append(tid);
        return;
    }
    expansion.openTids.push_back(tid);
    std::string_view rest = entry->second;
    for (size_t open, close; (open = rest.find('<')) != NOWHERE && (close = rest.find('>', open)) != NOWHERE;) {
        const std::string_view inner = rest.substr(open + 1, close - open - 1);
        // The count drops only when the first two tests pass, so a plain tag such as "<b>" uses up
        // none of it. All levels of one expansion share it.
        const bool isReference = m_kCurrentLanguageContent.contains(inner) &&
                                 !ListExt::Contains(expansion.openTids, inner) && expansion.referencesLeft-- > 0;
        // For "Hit <TID_A> now" this adds "Hit ", the recursion adds the other text, and " now" is
        // left for the next turn. Anything that is not a reference is copied with its brackets.
        expansion.text += rest.substr(0, isReference ? open : close + 1);
        if (isReference) Expand(inner, expansion);
        rest.remove_prefix(close + 1);
    }
    expansion.text += rest;
    // Only the ids on the way down to the current text are open, so a text may name another twice
    // side by side.
    expansion.openTids.pop_back();
}

std::string LocalizationManager::ReplaceParameters(std::string_view text, const std::vector<std::string>& parameters) {
    constexpr std::string_view MARK = "%U";
    std::string result;
    // Inserted parameters go straight to `result` and are not searched again for placeholders.
    for (size_t mark; !parameters.empty() && (mark = text.find(MARK)) != NOWHERE;) {
        result += text.substr(0, mark);
        text.remove_prefix(mark + MARK.size());
        // Takes as many digits as follow: "%U10" is parameter 10, not parameter 1 and a zero.
        const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
        text.remove_prefix(digits.size());
        if (digits.empty()) result += MARK;
        // The index comes from digits alone and so cannot be negative. With the parameters "3" and
        // "5", "%U1/%U2" becomes "5/".
        if (const std::optional<int> index = Numbers::ParseInt(digits); index && *index < std::ssize(parameters))
            result += parameters[*index];
    }
    return result.append(text);
}

std::string LocalizationManager::ApplyDebugSizeModifier(std::string text) const {
    switch (m_debugMode) {
        case DebugMode::EXTRA_SIZE_30: return ExpandString(text, 1.3f);
        case DebugMode::EXTRA_SIZE_50: return ExpandString(text, 1.5f);
        case DebugMode::EXTRA_SIZE_100: return ExpandString(text, 2.f);
        case DebugMode::REDUCED_SIZE_50: return ExpandString(text, 0.5f);
        default: return text;
    }
}

}  // namespace game
