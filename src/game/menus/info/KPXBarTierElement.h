#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"

namespace engine {
class Image;
}

namespace game::KPX {

/// A tier's mark on a special dragon's progress bar, with this edition's tier icons.
class KPXBarTierElement : public Component {
    CLASS(KPXBarTierElement, Component)

public:
    static constexpr std::string_view PATH = "prefab/barTierElement";

    Ptr<SceneObject> lockedGroup() const { return locked; }
    Ptr<SceneObject> unlockGroup() const { return unlock; }
    /// Both icons show the tier named by its "tier"; none when there is no such tier.
    void setTier(const Definition& tier);

private:
    Ref<SceneObject> locked;
    Ref<SceneObject> unlock;
    Ref<Image> lockedIcon;
    Ref<Image> unlockIcon;
};

}  // namespace game::KPX
