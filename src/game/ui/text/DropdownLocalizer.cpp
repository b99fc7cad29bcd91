/*
 * Takes the dropdown's options as text ids once, at creation, and writes their translations over
 * them at each enable and change of language.
 */
#include "game/ui/text/DropdownLocalizer.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Dropdown.h"
#include "game/content/LocalizationManager.h"

namespace game {

DESCRIBE(DropdownLocalizer)

void DropdownLocalizer::OnCreate() {
    // Has to come before the first Localize, which replaces the options by translated words that
    // no longer serve as ids.
    if (const Ptr<Dropdown> dropdown = GetComponent<Dropdown>()) m_tids = dropdown->options();
}

void DropdownLocalizer::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Localize();
}

void DropdownLocalizer::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void DropdownLocalizer::Localize() {
    const Ptr<Dropdown> dropdown = GetComponent<Dropdown>();
    if (!dropdown) return;
    std::vector<std::string> options;
    for (const std::string& tid : m_tids) options.push_back(LocalizationManager::SharedInstance()->Localize(tid));
    dropdown->setOptions(std::move(options));
}

}  // namespace game
