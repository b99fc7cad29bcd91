#pragma once

#include "engine/scene/Component.h"

namespace game {

class Localizer;

/// What the map shows, and for how long a reveal lasts.
class PopupInfoMap : public Component {
    CLASS(PopupInfoMap, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoMap";

    /// Before the popup opens.
    void OnOpenPreAnimation();

private:
    Ref<Localizer> m_messageTxt_2;
};

}  // namespace game
