#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class MenuPetLoader;

/// The gift that each app store offers: a pet and a heap of coins. It serves both the offer's popup and its button. A
/// `channel` is the offer's product id.
class PopupCNChannel : public Component {
    CLASS(PopupCNChannel, Component)

public:
    void Init(std::string_view channel);
    void InitButton(std::string channel) { channelname = std::move(channel); }
    /// Hides it once the offer has ended or been bought, or the player has the pet anyway.
    void checkActivate();

private:
    void OnStart() override;

    Ref<Text> t_old;
    Ref<Text> t_big;
    Ref<Text> t_coin;
    Ref<Text> t_buy;
    Ref<Text> t_title;
    Ref<Text> t_btn_title;
    Ref<SceneObject> percent;
    Ref<Transform> m_previewContainer;
    /// May be none.
    Ref<MenuPetLoader> petLoader;
    Ref<SceneObject> timer;  // only the button has one

    std::string channelname;
};

}  // namespace game
