/*
 * Fills the content database from XML rule files and answers look-ups on it. LoadAll passes the
 * paths of the file table to a reader, and ParseFile turns the text into rows, checks them and
 * adds them to a category. A reload through content deltas sends the touched files through the
 * same ParseFile into a separate database, which is merged only if the run has not failed.
 * Look-ups hand out shared rows, so a row changed by one holder is changed for all. Before a first
 * load, Reload does nothing.
 */
#include "game/content/DefinitionsManager.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Xml.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/content/deltas/ContentDeltaManager.h"
#include "game/core/text/AlphanumComparatorFast.h"

namespace game {
namespace {

using enum eDeltaContentResult;

// Walks the tree depth first, so a row comes before the rows nested in it. The attributes are
// moved out, so the tree can be walked only once.
void TakeDefinitions(XmlElement& element, std::vector<Definition>& definitions) {
    if (element.name == "Definition")
        definitions.push_back(std::make_shared<DefinitionNode>(std::move(element.attributes)));
    for (XmlElement& child : element.children) TakeDefinitions(child, definitions);
}

// The reference points at the shared category and not into the map, so it stays valid when the map
// grows. Since every new entry gets a category here, look-ups need no null check on one they find.
DefinitionsManager::Category& FindOrAdd(DefinitionsManager::Database& database, std::string_view category) {
    auto& definitions = database[category];
    if (!definitions) definitions = std::make_shared<DefinitionsManager::Category>();
    return *definitions;
}

/// A missing property counts as empty.
bool HasValue(const DefinitionNode& definition, std::string_view property, std::string_view value) {
    const std::string* text = definition.properties().Find(property);
    return text ? *text == value : value.empty();
}

/// Reads each key once, and before anything moves, so that a malformed one leaves the list as it was.
void SortByKey(std::vector<Definition>& definitions, auto keyOf, auto less) {
    using Entry = std::pair<decltype(keyOf(*definitions.front())), Definition>;
    std::vector<Entry> entries;
    for (const Definition& definition : definitions) entries.emplace_back(keyOf(*definition), definition);
    std::ranges::stable_sort(entries, less, &Entry::first);
    std::ranges::transform(entries, definitions.begin(), &Entry::second);
}

}  // namespace

Ptr<DefinitionsManager> DefinitionsManager::SharedInstance() {
    static auto* const s_pInstance = new DefinitionsManager;  // never destroyed, since other statics hold on to it
    return s_pInstance;
}

void DefinitionsManager::Initialise(RuleFileTable files, bool avoidDeltaContent) {
    m_kDefinitionFiles = std::move(files);
    m_bAvoidDeltaContent = avoidDeltaContent;
    LoadAll(std::bind_front(&DefinitionsManager::ReadFile, this));
}

// The texts are used only during this call. A later Reload goes by the flag: with true it clears
// the map and reads the same paths from the resources.
void DefinitionsManager::InitializeWithContent(RuleFileTable files, const FileTexts& texts, bool avoidDeltaContent) {
    m_kDefinitionFiles = std::move(files);
    m_bAvoidDeltaContent = avoidDeltaContent;
    LoadAll(
        [&](const std::string& path) { return texts.contains(path) ? std::optional(texts.at(path)) : std::nullopt; });
}

void DefinitionsManager::Reload() {
    if (!m_bInitialised) return;
    m_bAvoidDeltaContent ? LoadAll(std::bind_front(&DefinitionsManager::ReadFile, this)) : ReloadDeltas();
}

void DefinitionsManager::LoadAll(const Reader& read) {
    // m_skusByCategory is not cleared along with the map, which is how GetSkuList remembers
    // earlier loads. Whoever still holds an old category or row keeps that object alive, apart
    // from the new database.
    m_kDefinitonsMap.clear();
    for (const auto& [category, paths] : m_kDefinitionFiles) {
        for (const std::string& path : paths) {
            if (const std::optional<std::string> text = read(path)) ParseFile(path, *text, category, m_kDefinitonsMap);
        }
    }
    m_bInitialised = true;
}

std::optional<std::string> DefinitionsManager::ReadFile(const std::string& path) const {
    if (m_bAvoidDeltaContent) {
        const std::shared_ptr<TextAsset> file = Resources::Load<TextAsset>(path);
        return file ? std::optional<std::string>(file->text()) : std::nullopt;
    }
    DeltaContent content = ContentDeltaManager::SharedInstance()->ProcessContentDeltasForFile(path);
    // To LoadAll both failures look like a missing file, so it goes on with the next path.
    // ReloadDeltas is stricter about a CRC issue.
    if (content.result == E_DELTA_CONTENT_ERROR || content.result == E_DELTA_CONTENT_CRC_ISSUE) return std::nullopt;
    return std::move(content.text);
}

void DefinitionsManager::ReloadDeltas() {
    ContentDeltaManager& deltas = *ContentDeltaManager::SharedInstance();
    // Keeps the live map untouched until the last file has passed. It starts empty, so ParseFile
    // looks for repeated skus among the touched files only; checked against the live map, every
    // known sku would be a repeat.
    Database staged;
    bool success = !deltas.IsThereParoleIssue();
    for (const auto& [category, paths] : m_kDefinitionFiles) {
        for (const std::string& path : paths) {
            if (!success || deltas.IsFileWithDeltas(path).empty()) continue;
            const DeltaContent content = deltas.ProcessContentDeltasForFile(path, true);
            // An error skips this file alone and leaves `success` as it was. A CRC issue, or a
            // text that ParseFile refuses, fails the run, and the remaining files are not read.
            if (content.result == E_DELTA_CONTENT_ERROR) continue;
            success = content.result != E_DELTA_CONTENT_CRC_ISSUE && ParseFile(path, content.text, category, staged);
        }
    }
    if (success) {
        for (const auto& [category, definitions] : staged) {
            // Merges row by row: live rows a and b with staged rows b and c give a, the new b, and
            // c. Rows that no staged file holds stay.
            Category& live = FindOrAdd(m_kDefinitonsMap, category);
            for (const auto& [sku, definition] : *definitions) live[sku] = definition;
        }
    }
    if (deltas.AreContentDeltasDownloadedAndReady()) deltas.ContentIsReadyForServerRevision(success);
}

bool DefinitionsManager::ParseFile(const std::string& path, std::string_view text, const std::string& category,
                                   Database& database) {
    // Made before the parse, so a category whose only file is malformed still exists, and
    // GetDefinitions gives an empty map for it instead of none.
    Category& existing = FindOrAdd(database, category);
    std::string error;
    std::optional<XmlElement> root = XmlElement::Parse(text, &error);
    if (!root) {
        Log::Error("The rule file {} is left out: {}", path, error);
        return false;
    }
    std::vector<Definition> definitions;
    TakeDefinitions(*root, definitions);

    std::unordered_set<std::string_view> skus;
    for (const Definition& definition : definitions) {
        // Looks at the rows already in the category and at the earlier rows of this file. With the
        // skus a, b, a the third cannot be inserted, and the file adds nothing, not even b.
        if (existing.contains(definition->sku()) || !skus.insert(definition->sku()).second) {
            Log::Error("The rule file {} is left out of {}: it repeats the sku \"{}\"", path, category,
                       definition->sku());
            return false;
        }
    }
    auto& skuList = m_skusByCategory[category];
    // Starts only when all rows have passed, so a file goes in whole or not at all. A sku known
    // from an earlier load keeps its entry in the list.
    for (const Definition& definition : definitions) {
        existing.emplace(definition->sku(), definition);
        skuList.try_emplace(definition->sku());
    }
    return true;
}

Definition DefinitionsManager::GetDefinition(std::string_view category, std::string_view sku) const {
    const Shared<Category>* definitions = m_kDefinitonsMap.Find(category);
    return definitions ? (*definitions)->Get(sku) : nullptr;
}

std::string DefinitionsManager::GetCategoryForSku(std::string_view sku) const {
    for (const auto& [category, definitions] : m_kDefinitonsMap) {
        if (definitions->contains(sku)) return category;
    }
    return {};
}

// The vector is the caller's own to filter or sort, as the methods below do, but its rows are
// shared with the database.
std::vector<Definition> DefinitionsManager::GetDefinitionsList(std::string_view category) const {
    const Shared<Category> definitions = GetDefinitions(category);
    return definitions ? definitions->values() : std::vector<Definition>();
}

std::vector<Definition> DefinitionsManager::GetDefinitionsWithPrefix(std::string_view category,
                                                                     std::string_view skuPrefix) const {
    std::vector<Definition> definitions = GetDefinitionsList(category);
    // Compares plain text, so the prefix "dragon_1" also keeps "dragon_10".
    std::erase_if(definitions, [&](const Definition& definition) { return !definition->sku().starts_with(skuPrefix); });
    return definitions;
}

std::vector<Definition> DefinitionsManager::GetDefinitionsWithType(std::string_view category,
                                                                   std::string_view type) const {
    return GetDefinitionsByVariable(category, "type", type);
}

Definition DefinitionsManager::GetDefinitionByVariable(std::string_view category, std::string_view property,
                                                       std::string_view value) const {
    const Shared<Category> definitions = GetDefinitions(category);
    if (!definitions) return nullptr;
    for (const auto& [sku, definition] : *definitions) {
        if (HasValue(*definition, property, value)) return definition;
    }
    return nullptr;
}

std::vector<Definition> DefinitionsManager::GetDefinitionsByVariable(std::string_view category,
                                                                     std::string_view property,
                                                                     std::string_view value) const {
    std::vector<Definition> definitions = GetDefinitionsList(category);
    std::erase_if(definitions, [&](const Definition& definition) { return !HasValue(*definition, property, value); });
    return definitions;
}

// Because this list outlives reloads, a sku from it may have no row in the live map, and
// GetDefinition then gives none.
std::vector<std::string> DefinitionsManager::GetSkuList(std::string_view category) const {
    const auto* skus = m_skusByCategory.Find(category);
    return skus ? skus->keys() : std::vector<std::string>();
}

std::string DefinitionsManager::GetCategoryForContentFile(std::string_view fileName) const {
    for (const auto& [category, paths] : m_kDefinitionFiles) {
        for (const std::string& path : paths) {
            if (Strings::Contains(path, fileName)) return category;
        }
    }
    return {};
}

void DefinitionsManager::SortByProperty(std::vector<Definition>& definitions, std::string_view property,
                                        SortType type) {
    const auto text = [&](const DefinitionNode& definition) { return definition.Get(property); };
    const auto number = [&](const DefinitionNode& definition) {
        // The largest double stands for a missing or empty value: "10", "", "2" become 10, the
        // maximum and 2, and are sorted as "2", "10", "".
        const double value = definition.GetAsDouble(property, std::numeric_limits<double>::max());
        // NaN is neither less nor greater than any number, which would break the strict ordering
        // that stable_sort requires. As an empty optional it ranks below every number, so such
        // rows come first.
        return std::isnan(value) ? std::nullopt : std::optional(value);
    };
    const auto inDictionary = [](const std::string& a, const std::string& b) { return Strings::Compare(a, b) < 0; };
    switch (type) {
        case SortType::NUMERIC: return SortByKey(definitions, number, std::less());
        case SortType::ALPHABETIC: return SortByKey(definitions, text, inDictionary);
        case SortType::ALPHANUMERIC: return SortByKey(definitions, text, AlphanumComparatorFast());
    }
}

}  // namespace game
