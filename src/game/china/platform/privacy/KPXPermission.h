#pragma once

#include "engine/resources/TextAsset.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

/// The first scene: the player accepts the privacy policy and then the user agreement, or the game quits. One who has
/// accepted both before goes straight on to the loading scene.
class KPXPermission : public Component {
    CLASS(KPXPermission, Component)

public:
    void OnPrivacyAccept();
    void OnPrivacyCancel();
    void OnUserPrivacyAccept();
    void OnUserPrivacyCancel() { OnPrivacyCancel(); }
    /// From the device. The game goes on whatever it says.
    void AndroidPermissionCallBack(std::string_view result);
    void StartLoadingGame();

private:
    void OnCreate() override;
    void OnStart() override;
    void Pass();

    Ref<SceneObject> privacyObj;
    Ref<SceneObject> userPrivacyObj;
    std::shared_ptr<TextAsset> infoPrivacy;
    std::shared_ptr<TextAsset> infoUserPrivacy;
    Ref<Text> txtDescPrivacy;
    Ref<Text> txtDescUserPrivacy;

    bool m_leaving = false;
};

}  // namespace game
