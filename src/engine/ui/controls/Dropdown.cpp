/*
 * Keeps a chosen index within a list of options and lets the player change it from a temporary
 * copy of the list panel. Open makes the copy, fills it with a toggle for each option, shows it
 * and then fits it to the screen. A toggle's event closes the copy and passes its index to
 * setValue. New values go through SetWithoutNotify, which clamps them and refreshes the caption.
 */
#include "engine/ui/controls/Dropdown.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/Layout.h"

namespace engine {
namespace {

constexpr int LIST_SORTING_ORDER = 30000;
constexpr float BEYOND_ANY_SCREEN = 1e5f;

/// Closes an open list on the back key, or on a click on its background, which takes hits all over the screen.
class DropdownBlocker : public Component, public IPointerDownHandler, public IPointerClickHandler, public IBackHandler {
    CLASS(DropdownBlocker, Component)

public:
    void OnPointerDown(PointerEvent&) override {}
    void OnPointerClick(PointerEvent&) override { OnBack(); }
    // The dropdown is sought among the list's ancestors, so the panel has to lie below it.
    void OnBack() override { GetComponentInParents<Dropdown>()->Close(); }
};

DESCRIBE(DropdownBlocker)

}  // namespace

DESCRIBE(Dropdown, m_caption, m_list, m_options, m_value, m_onValueChanged, setValue)

void Dropdown::setOptions(std::vector<std::string> options) {
    // An open list's items hold indices into the old options.
    Close();
    m_options = std::move(options);
    SetWithoutNotify(m_value);
}

void Dropdown::AddOption(std::string option) {
    m_options.push_back(std::move(option));
    SetWithoutNotify(m_value);
}

void Dropdown::setValue(int value) {
    // Compares after clamping: with three options and index 2 chosen, setValue(9) raises nothing.
    const int before = m_value;
    SetWithoutNotify(value);
    if (m_value != before) m_onValueChanged.Invoke(m_value);
}

void Dropdown::SetWithoutNotify(int value) {
    // The lower bound is applied last, so that having no options gives 0 and not -1.
    m_value = std::max(0, std::min(value, static_cast<int>(m_options.size()) - 1));
    if (m_caption) m_caption->setText(selectedText());
}

std::string Dropdown::selectedText() const {
    return m_value >= 0 && std::cmp_less(m_value, m_options.size()) ? m_options[m_value] : "";
}

Ptr<Text> Dropdown::caption() const {
    return m_caption;
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    SetWithoutNotify(m_value);
}

void Dropdown::OnDisable() {
    Close();
    Selectable::OnDisable();
}

void Dropdown::Open() {
    if (isOpen() || !IsInteractable() || m_options.empty()) return;
    m_openList = m_list->object().Instantiate(m_list->object().parent());
    m_openList->setName("OpenList");
    Toggle& model = *m_openList->GetComponentInChildren<Toggle>(true);
    RectTransform& list = *RectTransform::Of(*m_openList);
    RectTransform& items = *RectTransform::Of(model.transform().parent());

    m_openList->AddComponent<Canvas>([](Canvas& canvas) {
        canvas.setOverrideSorting(true);
        canvas.setSortingOrder(LIST_SORTING_ORDER);
    });
    m_openList->AddComponent<DropdownBlocker>();
    if (Graphic* background = m_openList->GetComponent<Graphic>()) background->setHitMargin(BEYOND_ANY_SCREEN);
    AddItems(model);
    m_openList->SetActive(true);
    FitList(list, items);

    // Counts on AddItems having kept the order of the options and destroyed the model at once; a
    // leftover model would shift the indices.
    Toggle* chosen = items.GetComponentsInChildren<Toggle>()[m_value];
    chosen->Select();
    if (ScrollView* scroller = m_openList->GetComponent<ScrollView>()) scroller->Reveal(chosen->rectTransform());
}

void Dropdown::AddItems(Toggle& model) {
    for (int i = 0; std::cmp_less(i, m_options.size()); ++i) {
        SceneObject& item = *model.object().Instantiate(model.object().parent());
        item.setName(m_options[i]);
        if (Text* label = item.GetComponentInChildren<Text>()) label->setText(m_options[i]);
        Toggle& toggle = *item.GetComponent<Toggle>();
        // Set before the handler is added and without an event, so marking the chosen item can't
        // close the list.
        toggle.SetWithoutNotify(i == m_value);
        toggle.onValueChanged().Add({this, [this, i](bool) {
                                         Close();
                                         setValue(i);
                                     }});
    }
    model.object().DestroyNow();
}

void Dropdown::FitList(RectTransform& list, RectTransform& items) const {
    Layout::RebuildNow(list);
    const RectTransform* window = RectTransform::Of(items.parent());
    // Shrinks a list that is taller than its items need: with a window of 300, items of 120 and a
    // list of 320, the list becomes 140.
    if (&items != &list && window && window->size().y > items.size().y) {
        list.SetSize(Axis::Vertical, list.size().y - (window->size().y - items.size().y));
    }

    const RectTransform& screen = Canvas::Of(object())->rootCanvas()->rectTransform();
    if (list.RectIn(screen).y >= screen.rect().y) return;
    // No room below: mirror it to above.
    list.SetAnchors({list.anchorMin().x, 1.f - list.anchorMax().y}, {list.anchorMax().x, 1.f - list.anchorMin().y});
    // With anchors at y 0, pivot y 1 and offset -2, the list ends up with anchors at 1, pivot 0
    // and offset 2.
    list.setPivot({list.pivot().x, 1.f - list.pivot().y});
    list.setAnchoredPosition(list.anchoredPosition() * Vec2(1.f, -1.f));
}

void Dropdown::Close() {
    // Cleared first, so that a Close called while the list is going down returns at once.
    SceneObject* list = std::exchange(m_openList, nullptr);
    if (!list) return;
    list->SetActive(false);
    list->Destroy();
    if (IsInteractable()) Select();
}

}  // namespace engine
