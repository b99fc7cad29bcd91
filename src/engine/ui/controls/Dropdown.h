#pragma once

#include "engine/ui/controls/Button.h"

namespace engine {

class Text;
class Toggle;

/// Shows one of its options, and on a click a list to choose another from.
///
/// `list` is an inactive panel that holds one item, a toggle with a text. Each opening copies the panel, and in it the
/// item for each option; the item's parent needs a layout to line them up.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    CLASS(Dropdown, Selectable)

public:
    const std::vector<std::string>& options() const { return m_options; }
    /// Keeps the value within the new options, without an event.
    void setOptions(std::vector<std::string> options);
    void AddOption(std::string option);
    void ClearOptions() { setOptions({}); }

    /// The index of the chosen option. Setting it clamps it.
    int value() const { return m_value; }
    void setValue(int value);
    void SetWithoutNotify(int value);
    /// Empty without options.
    std::string selectedText() const;
    Ptr<Text> caption() const;
    BoundEvent<int>& onValueChanged() { return m_onValueChanged; }

    bool isOpen() const { return m_openList; }
    void Open();
    void Close();

    void OnPointerClick(PointerEvent&) override { Open(); }
    void OnSubmit() override { Open(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddItems(Toggle& model);
    void FitList(RectTransform& list, RectTransform& items) const;

    Ref<Text> m_caption;
    Ref<RectTransform> m_list;
    std::vector<std::string> m_options;
    int m_value = 0;
    BoundEvent<int> m_onValueChanged;

    Ref<SceneObject> m_openList;
};

}  // namespace engine
