#pragma once

#include "game/platform/share/IShareScreen.h"

namespace game {

class Localizer;
class MenuPetLoader;
class PowerIcon;
class RenderQueueSetter;

/// A pet's model with its rarity, its name and its power.
class ShareScreenPet : public IShareScreen {
    CLASS(ShareScreenPet, IShareScreen)

public:
    /// `refTransform` is not used by this kind.
    void Init(std::string_view shareLocationSku, Camera* refCamera, std::string_view petSku,
              const Transform* refTransform);
    /// The models loaded since `Init` go into the canvas's queue.
    void CapturePreprocess() override;
    static std::string_view TitleForRarity(std::string_view raritySku);

private:
    Ref<Localizer> m_titleText;
    Ref<Localizer> m_petNameText;
    Ref<MenuPetLoader> m_petLoader;
    Ref<PowerIcon> m_powerIcon;
    Ref<RenderQueueSetter> m_renderQueueSetter;
    Definition m_petDef;
};

}  // namespace game
