#pragma once

#include "game/content/DefinitionNode.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/RuleFiles.h"

namespace game {

/// The content database: the rows of the rule files, by category and sku, in the order in which they were loaded.
///
///     DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, sku)->GetAsFloat("scale", 1.f)
///
/// A file that is malformed, or repeats a sku of its category, is left out whole with an error. A missing one is
/// skipped.
class DefinitionsManager {
public:
    enum class SortType { NUMERIC, ALPHABETIC, ALPHANUMERIC };

    using Category = OrderedMap<std::string, Definition>;
    using Database = OrderedMap<std::string, Shared<Category>>;
    using FileTexts = std::map<std::string, std::string, std::less<>>;

    static Ptr<DefinitionsManager> SharedInstance();

    /// Loads everything anew: through the content delta manager, or straight from the resources.
    void Initialise(RuleFileTable files, bool avoidDeltaContent);
    /// The same from texts by path, for tools and tests.
    void InitializeWithContent(RuleFileTable files, const FileTexts& texts, bool avoidDeltaContent = true);
    /// With content deltas, reads only the files that they touch, and takes over either all of those or none.
    void Reload();
    bool CheckIfInitialised() const { return m_bInitialised; }
    bool GetAllPreloadedContentIsReady() const { return true; }

    // What does not exist is none or empty.
    Definition GetDefinition(std::string_view category, std::string_view sku) const;
    /// From the first category that has the sku.
    Definition GetDefinition(std::string_view sku) const { return GetDefinition(GetCategoryForSku(sku), sku); }
    std::string GetCategoryForSku(std::string_view sku) const;
    /// The database's own map.
    Shared<Category> GetDefinitions(std::string_view category) const { return m_kDefinitonsMap.Get(category); }
    const Database& GetDefinitionsMap() const { return m_kDefinitonsMap; }
    std::vector<Definition> GetDefinitionsList(std::string_view category) const;
    std::vector<Definition> GetDefinitionsWithPrefix(std::string_view category, std::string_view skuPrefix) const;
    std::vector<Definition> GetDefinitionsWithType(std::string_view category, std::string_view type) const;
    /// A missing property counts as empty.
    Definition GetDefinitionByVariable(std::string_view category, std::string_view property,
                                       std::string_view value) const;
    std::vector<Definition> GetDefinitionsByVariable(std::string_view category, std::string_view property,
                                                     std::string_view value) const;
    /// Every sku that the category ever had, in the order first loaded.
    std::vector<std::string> GetSkuList(std::string_view category) const;
    /// The first category with a path that contains `fileName`.
    std::string GetCategoryForContentFile(std::string_view fileName) const;

    /// What stands before the last "_".
    static std::string GetSkuPrefx(std::string_view sku) { return std::string(sku.substr(0, sku.rfind('_'))); }
    /// Rising and stable. In a NUMERIC sort, rows without the property come last.
    static void SortByProperty(std::vector<Definition>& definitions, std::string_view property, SortType type);

private:
    using Reader = std::function<std::optional<std::string>(const std::string& path)>;

    void LoadAll(const Reader& read);
    std::optional<std::string> ReadFile(const std::string& path) const;
    void ReloadDeltas();
    /// False when the file was left out.
    bool ParseFile(const std::string& path, std::string_view text, const std::string& category, Database& database);

    bool m_bInitialised = false;
    bool m_bAvoidDeltaContent = false;
    RuleFileTable m_kDefinitionFiles;
    Database m_kDefinitonsMap;
    OrderedMap<std::string, OrderedMap<std::string, std::monostate>> m_skusByCategory;
};

}  // namespace game
