#pragma once

#include "game/content/DefinitionNode.h"
#include "game/menus/navigation/NavigationScreen.h"

namespace engine {
class ScrollView;
}  // namespace engine

namespace game {

class IDragonData;
class PetPill;

/// The pets of one category, as a page of a tab system: a row of pills, the owned pets first, each pet in the order of
/// the rules.
class PetCategoryTab : public Tab {
    CLASS(PetCategoryTab, Tab)

public:
    static constexpr float SCROLL_SECONDS = 0.15f;

    Ptr<ScrollView> scrollList() const { return m_scrollList; }
    const std::vector<Ref<PetPill>>& pills() const { return m_pills; }
    const std::string& category() const { return m_category; }
    const std::vector<Definition>& defs() const { return m_defs; }

    /// Fills a pill for each pet of the category, shown for that dragon, and goes back to the start of the row. The
    /// category's pets are read at the first call only.
    void Init(const std::string& category, const std::shared_ptr<IDragonData>& dragonData);
    /// None when no pill of the tab shows that pet.
    Ptr<PetPill> GetPill(std::string_view petSku) const;
    /// Scrolls to the pet's pill after `delay` seconds and plays its unlock effect there; a pet without a pill is
    /// passed over.
    void ScrollToPet(std::string_view petSku, float delay);
    /// The same for one of the tab's own pills; any other is passed over.
    void ScrollToPill(PetPill* pill, float delay);

private:
    void OnCreate() override;

    Ref<ScrollView> m_scrollList;
    Ref<SceneObject> m_pillPrefab;
    std::vector<Ref<PetPill>> m_pills;
    std::string m_category;
    std::vector<Definition> m_defs;
    bool m_defsRead = false;
};

}  // namespace game
