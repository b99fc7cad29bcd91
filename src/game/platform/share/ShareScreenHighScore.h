#pragma once

#include "game/platform/share/IShareScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class IDragonData;
class PetShortInfo;

/// A run's score, with the dragon's skin and the pets it flew with.
class ShareScreenHighScore : public IShareScreen {
    CLASS(ShareScreenHighScore, IShareScreen)

public:
    void Init(std::string_view shareLocationSku, Camera* refCamera, int64_t newScore,
              const std::shared_ptr<IDragonData>& dragonData);
    LayerMask GetBackgroundCullingMask() const override { return LayerMask::Named({"Ground", "Default"}); }

private:
    Ref<Text> m_scoreText;
    Ref<Image> m_dragonImage;
    std::vector<Ref<PetShortInfo>> m_petSlots;
    Ref<SceneObject> m_noPetsMessage;
};

}  // namespace game
