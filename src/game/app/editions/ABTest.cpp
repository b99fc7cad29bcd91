/*
 * Turns each test into a question to the game settings, and lets components swap or hide their
 * object by the answer or by the build's platform.
 */
#include "game/app/editions/ABTest.h"

#include "engine/reflect/Describe.h"
#include "game/app/GameSettings.h"

namespace game {

DESCRIBE(ABTestSelector, m_abTest, m_prefabVariantA, m_prefabVariantB)
DESCRIBE(HideConditionallyByABTest, m_test, m_ifTestEquals, m_action)
DESCRIBE(HideConditionallyForFBCG, m_hideFor, m_destroy)

bool ABTest::Evaluate(Test test) {
    switch (test) {
        case Test::SHOW_NEXT_DRAGON_IN_XP_BAR: return GameSettings::SHOW_NEXT_DRAGON_IN_XP_BAR();
        case Test::SHOW_UNLOCK_PROGRESSION_TEXT: return GameSettings::SHOWN_UNLOCK_PROGRESSION_TEXT();
        case Test::UNLOCKED_SKIN_POWER_AS_INFO_BOX: return GameSettings::UNLOCKED_SKIN_POWER_AS_INFO_BOX();
        case Test::UNLOCKED_SKIN_SHOW_CONTINUE_BUTTON: return GameSettings::SHOW_CONTINUE_BUTTON_IN_UNLOCKED_SKIN();
        case Test::INITIAL_MAP_COUNTDOWN_TRIGGER_BY_PLAYER:
            return GameSettings::INITIAL_MAP_COUNTDOWN_TRIGGER_BY_PLAYER();
    }
    // Reached only by a value outside the enumeration, which counts as a test that is off.
    return false;
}

void ABTestSelector::OnCreate() {
    const Ref<SceneObject>& variant = ABTest::Evaluate(m_abTest) ? m_prefabVariantB : m_prefabVariantA;
    // The copy takes its parent and place from this object, so the object must go last; nothing
    // may use the component after that.
    variant->Instantiate(object().parent())->setSiblingIndex(object().siblingIndex());
    object().DestroyNow();
}

void HideConditionallyByABTest::OnStart() {
    if (ABTest::Evaluate(m_test) != m_ifTestEquals) return;
    m_action == Action::DESTROY ? object().Destroy() : object().SetActive(false);
}

void HideConditionallyForFBCG::OnCreate() {
    // An object set to be hidden on cloud gaming stays, since this build counts as the other
    // platform.
    if (m_hideFor != Platform::NON_FACEBOOK_CLOUD_GAMING) return;
    m_destroy ? object().Destroy() : object().SetActive(false);
}

}  // namespace game
