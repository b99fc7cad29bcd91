#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Tells a returning player about the perks, once.
class PopupWelcomeBack : public Component {
    CLASS(PopupWelcomeBack, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupWelcomeBack";

private:
    void OnEnable() override;

    Ref<SceneObject> m_benefitsWithOffer;
    Ref<SceneObject> m_benefitsWithoutOffer;
};

}  // namespace game
