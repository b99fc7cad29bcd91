#pragma once

#include "engine/scene/Component.h"
#include "game/platform/consent/GDPRSettings.h"

namespace game {

/// Hides its object, or changes its text, for a player whom an age or consent restriction applies to.
class GDPRModifier : public Component {
    CLASS(GDPRModifier, Component)

public:
    enum class Condition { UNDERAGE, CONSENT_NOT_GIVEN };
    enum class Action { DISABLE, CHANGE_TEXT };

    void Apply();

private:
    void OnCreate() override { Apply(); }

    Condition m_condition = Condition::UNDERAGE;
    Action m_action = Action::DISABLE;
    GDPRSettings::CountryGroup m_countries = GDPRSettings::CountryGroup::ALL;
    std::string m_replacementTID;
};

}  // namespace game
