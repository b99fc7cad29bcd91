#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The cloud save's corner of the settings.
class CloudSaveGroup : public Component {
    CLASS(CloudSaveGroup, Component)

public:
    /// Tells the hub who has logged in to the channel.
    static void OnBtnLogin();
};

}  // namespace game
