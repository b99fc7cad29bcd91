#pragma once

#include "game/platform/share/IShareScreen.h"

namespace game {

class IDragonData;
class Localizer;
class MenuDragonLoader;
class PowerIcon;

/// A dragon in a fixed pose with its name, tier and skin power.
class ShareScreenDragon : public IShareScreen {
    CLASS(ShareScreenDragon, IShareScreen)

public:
    struct DragonPoseData {
        RECORD(DragonPoseData)
        std::string sku;
        Vec3 offset = Vec3::zero;
        float scale = 1.f;
        int animationFrame = 1;  // of the pose's first clip
    };

    /// `renderDragon`: the screen draws its own model; otherwise the scene's dragon is drawn behind it. `refTransform`
    /// may be none.
    void Init(std::string_view shareLocationSku, Camera* refCamera, std::shared_ptr<IDragonData> dragonData,
              bool renderDragon, const Transform* refTransform);
    Ptr<MenuDragonLoader> dragonLoader() const { return m_dragonLoader; }
    LayerMask GetBackgroundCullingMask() const override;

    /// The last pose listed for the sku, else one at the origin, of scale 1, at frame 1.
    DragonPoseData PoseFor(std::string_view dragonSku) const;

private:
    void LoadModel(const IDragonData& dragon, const Transform* refTransform);
    void ShowTier(const IDragonData& dragon);

    Ref<Localizer> m_nameText;
    Ref<Localizer> m_descText;
    Ref<Localizer> m_skinNameText;
    Ref<MenuDragonLoader> m_dragonLoader;
    Ref<Transform> m_tierIconContainer;
    Ref<SceneObject> m_powerGroup;
    Ref<PowerIcon> m_powerIcon;
    std::vector<DragonPoseData> m_dragonPoses;

    bool m_renderDragon = true;
    std::shared_ptr<IDragonData> m_dragonData;
};

}  // namespace game
