#pragma once

namespace game {

/// Offers sharing once the player has played enough runs; on the menu it opens the photo screen.
class ShareButton : public Component {
    CLASS(ShareButton, Component)

public:
    static bool CanBeDisplayed();
    /// For an owned dragon selected in the menu.
    void OnPhotoButton();

private:
    void OnStart() override;
};

}  // namespace game
