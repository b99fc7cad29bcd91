/*
 * Writes a label's text from a stored function, at once when Show receives it, then at each enable
 * and change of language.
 */
#include "game/ui/text/ComposedText.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(ComposedText)

void ComposedText::Show(Text& label, std::function<std::string()> compose) {
    // A label has one keeper, so a second call replaces the first function.
    Ptr<ComposedText> keeper = label.GetComponent<ComposedText>();
    if (!keeper) keeper = label.object().AddComponent<ComposedText>();
    keeper->m_compose = std::move(compose);
    keeper->Apply();
}

void ComposedText::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Apply();
}

void ComposedText::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void ComposedText::Apply() {
    // Empty until Show stores a function and again after Stop: the label then keeps its text.
    if (!m_compose) return;
    // A localiser of the same label would empty it at the change of language.
    if (const Ptr<Localizer> localizer = GetComponent<Localizer>()) return localizer->Set(m_compose());
    if (const Ptr<Text> label = GetComponent<Text>()) label->setText(m_compose());
}

}  // namespace game
