/*
 * Compares a snapshot of the shown labels with the last one in each frame, and works out the
 * common size again when they differ. The font size is not part of the snapshot, so the sizes set
 * here do not set off another round.
 */
#include "game/ui/widgets/SharedLabelSize.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"

namespace game {

DESCRIBE(SharedLabelSize, m_label)

std::vector<SharedLabelSize::Label> SharedLabelSize::Shown() const {
    std::vector<Label> shown;
    for (engine::Text* text : object().GetComponentsInChildren<engine::Text>()) {
        if (text->object().name() != m_label || !text->autoSize()) continue;
        const Ptr<RectTransform> rect = RectTransform::Of(text->object());
        shown.push_back({text, text->text(), rect ? rect->size().x : 0.f});
    }
    return shown;
}

void SharedLabelSize::OnFrame() {
    if (Shown() != m_last) Refresh();
}

void SharedLabelSize::Refresh() {
    m_last = Shown();
    float shared = std::numeric_limits<float>::max();
    for (const Label& label : m_last) {
        // Only the first reading is stored, since later the label may bear the shrunken shared
        // size.
        const float largest = m_largest.try_emplace(label.text, label.text->fontSize()).first->second;
        label.text->setFontSize(largest);
        if (!label.words.empty() && label.width > 0.f) shared = std::min(shared, label.text->layout().size());
    }
    // With fits of 30, 22 and 28, all are capped at 22. If no label could be measured, each
    // returns to its own largest.
    for (const Label& label : m_last) label.text->setFontSize(std::min(shared, m_largest[label.text]));
}

}  // namespace game
