#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/meta/roster/DragonTier.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

/// Shows the game's logo in the current language.
class GVLogo : public Component, public IBroadcastListener {
    CLASS(GVLogo, Component)

public:
    void Refresh();
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { Refresh(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> m_image;
};

/// Gives the image on its object the colour of a tier.
class TintByTierColor : public Component {
    CLASS(TintByTierColor, Component)

public:
    enum class ColorSet { DRAGON_TIER_COLOR };

    void Apply(DragonTier tier, ColorSet colorSet = ColorSet::DRAGON_TIER_COLOR);

private:
    void OnStart() override { Apply(m_tier); }

    DragonTier m_tier = DragonTier::TIER_0;
};

}  // namespace game
