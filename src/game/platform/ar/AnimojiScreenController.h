#pragma once

namespace game {

/// The screen on which the front camera's face drives the selected dragon's animoji model. What the photo screen asks
/// of it: whether the mode is offered.
class AnimojiScreenController {
public:
    /// Whether the device tracks faces and records its screen.
    static bool IsDeviceSupported();
    /// On this device, for a dragon that has an animoji model.
    static bool IsSupported(std::string_view dragonSku);
    /// A dragon whose definition names an animoji model.
    static bool IsDragonSupported(std::string_view dragonSku);
};

}  // namespace game
