#pragma once

#include "engine/scene/Component.h"

namespace game {

class GVAddressablesLoader;

/// Takes the fog off a model once its loader has brought it, for models shown in front of a screen.
class KPXModifySharderFog : public Component {
    CLASS(KPXModifySharderFog, Component)

private:
    void OnCreate() override;
    void OnLoadingComplete(GVAddressablesLoader&);

    Ref<GVAddressablesLoader> loader;
};

}  // namespace game
