#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Variations of the interface. The rules say which is on, so the server can give each group of players its own.
namespace ABTest {

enum class Test {
    SHOW_NEXT_DRAGON_IN_XP_BAR,
    SHOW_UNLOCK_PROGRESSION_TEXT,
    UNLOCKED_SKIN_POWER_AS_INFO_BOX,
    UNLOCKED_SKIN_SHOW_CONTINUE_BUTTON,
    INITIAL_MAP_COUNTDOWN_TRIGGER_BY_PLAYER,
};

bool Evaluate(Test test);

}  // namespace ABTest

/// Replaces its object by a copy of one of two templates: B while the test is on.
class ABTestSelector : public Component {
    CLASS(ABTestSelector, Component)

private:
    void OnCreate() override;

    ABTest::Test m_abTest{};
    Ref<SceneObject> m_prefabVariantA;
    Ref<SceneObject> m_prefabVariantB;
};

/// Hides its object when it starts, if a test has the given value.
class HideConditionallyByABTest : public Component {
    CLASS(HideConditionallyByABTest, Component)

public:
    enum class Action { DISABLE, DESTROY };

private:
    void OnStart() override;

    ABTest::Test m_test{};
    bool m_ifTestEquals = false;
    Action m_action = Action::DISABLE;
};

/// Hides an object according to whether this is a cloud gaming build, which it never is.
class HideConditionallyForFBCG : public Component {
    CLASS(HideConditionallyForFBCG, Component)

public:
    enum class Platform { FACEBOOK_CLOUD_GAMING, NON_FACEBOOK_CLOUD_GAMING };

private:
    void OnCreate() override;

    Platform m_hideFor = Platform::FACEBOOK_CLOUD_GAMING;
    bool m_destroy = false;
};

}  // namespace game
