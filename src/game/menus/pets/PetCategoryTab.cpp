/*
 * Fills a scrolling row with one pill per pet of a category and scrolls to a given pill to play
 * its unlock effect. Init reads the definitions once, sorts them and matches them to m_pills by
 * index, so a pill may show another pet after a later Init. GetPill and the scroll methods work on
 * that row, so they find nothing before Init has run.
 */
#include "game/menus/pets/PetCategoryTab.h"

#include "engine/reflect/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/pets/PetPill.h"
#include "game/meta/roster/PetCollection.h"

namespace game {

DESCRIBE(PetCategoryTab, m_scrollList, m_pillPrefab)

void PetCategoryTab::OnCreate() {
    NavigationScreen::OnCreate();
    // What the layout holds under the content stands in for the pills until they are made.
    if (const Ptr<RectTransform> content = m_scrollList ? m_scrollList->content() : nullptr) {
        // The children are copied first, so the loop does not walk a list that Destroy may change.
        const std::vector<SceneObject*> placeholders = content->object().children();
        for (SceneObject* child : placeholders) child->Destroy();
    }
}

void PetCategoryTab::Init(const std::string& category, const std::shared_ptr<IDragonData>& dragonData) {
    m_category = category;
    if (!m_defsRead) {
        m_defs = DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(DefinitionsCategory::PETS, "category",
                                                                                category);
        m_defsRead = true;
    }
    const Shared<PetCollection> pets = PetPill::petCollection();
    // Sorted at each call because ownership changes. False sorts before true, so an owned pet of
    // order 7 precedes a locked one of order 1; equal keys keep their sequence. Without a
    // collection all count as locked.
    std::ranges::stable_sort(m_defs, std::less{}, [&](const Definition& def) {
        return std::pair{!(pets && pets->IsPetUnlocked(def->sku())), def->GetAsInt("order", 0)};
    });

    const Ptr<RectTransform> content = m_scrollList ? m_scrollList->content() : nullptr;
    for (size_t i = 0; i < m_defs.size(); ++i) {
        if (i == m_pills.size()) {
            const Ptr<SceneObject> made =
                m_pillPrefab && content ? m_pillPrefab->Instantiate(&content->object()) : nullptr;
            const Ptr<PetPill> pill = made ? made->GetComponent<PetPill>() : nullptr;
            if (!pill) break;
            m_pills.emplace_back(pill.get());
        }
        PetPill& pill = *m_pills[i];
        pill.Init(m_defs[i], dragonData);
        pill.object().SetActive(true);
    }
    for (size_t i = m_defs.size(); i < m_pills.size(); ++i)
        if (m_pills[i]) m_pills[i]->object().SetActive(false);
    if (m_scrollList) m_scrollList->setNormalizedPosition({0.f, 0.f});
}

Ptr<PetPill> PetCategoryTab::GetPill(std::string_view petSku) const {
    for (const Ref<PetPill>& pill : m_pills)
        if (pill && pill->object().activeSelf() && pill->def() && pill->def()->sku() == petSku) return pill.get();
    return nullptr;
}

void PetCategoryTab::ScrollToPet(std::string_view petSku, float delay) {
    if (const Ptr<PetPill> pill = GetPill(petSku)) ScrollToPill(pill.get(), delay);
}

void PetCategoryTab::ScrollToPill(PetPill* pill, float delay) {
    // The null test below is needed besides the search, since an empty Ref in the row would match
    // a null pill.
    const auto found = std::ranges::find(m_pills, pill, [](const Ref<PetPill>& p) { return p.get(); });
    if (!pill || found == m_pills.end() || !m_scrollList) return;
    // The pill's index over the pill count: the fourth of 12 gives 3 / 12 = 0.25. A found pill
    // means the count is not zero.
    const float at = static_cast<float>(found - m_pills.begin()) / static_cast<float>(m_pills.size());
    // The effect object is created now, before the delay; LaunchUnlockAnim follows when the scroll
    // ends, 0.15 seconds after the delay.
    pill->PrepareUnlockAnim();
    ScrollView* const view = m_scrollList.get();
    Tween::KillAll(view);
    Tween::To(
        view, [view] { return view->horizontalNormalizedPosition(); },
        [view](float value) { view->setHorizontalNormalizedPosition(value); }, at, SCROLL_SECONDS)
        .Ease(Ease::OutQuad)
        .Delay(delay)
        .Unscaled()
        .OnComplete({pill, &PetPill::LaunchUnlockAnim});
}

}  // namespace game
