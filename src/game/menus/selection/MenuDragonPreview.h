#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

/// On every dragon's menu model: plays its menu animations by trigger.
class MenuDragonPreview : public Component {
    CLASS(MenuDragonPreview, Component)

public:
    enum class Anim { NONE = -1, IDLE, UNLOCKED, RESULTS, POSE_FLY, FLY, FIRE_BREATH, COUNT };
    static constexpr std::array<std::string_view, 6> ANIM_TRIGGERS{"idle",     "unlocked", "results",
                                                                   "pose_fly", "fly",      "fire_breath"};

    const std::string& sku() const { return m_sku; }
    void setSku(std::string sku) { m_sku = std::move(sku); }
    Vec3 offsetModifier() const { return m_offsetModifier; }
    float scaleModifier() const { return m_baseScaleModifier; }
    Anim currentAnim() const { return m_currentAnim; }
    bool allowAltAnimations() const { return m_allowAltAnimations; }
    void setAllowAltAnimations(bool allow) { m_allowAltAnimations = allow; }
    Ptr<Animator> animator() const { return m_animator; }

    void SetAnim(Anim anim);

private:
    void OnCreate() override;

    std::string m_sku;
    Vec3 m_offsetModifier;
    float m_baseScaleModifier = 1.f;
    Ref<Animator> m_animator;
    Anim m_currentAnim = Anim::NONE;
    bool m_allowAltAnimations = true;
};

/// Makes, replaces and destroys the menu model of one dragon under its object.
class MenuDragonLoader : public Component {
    CLASS(MenuDragonLoader, Component)

public:
    const std::string& dragonSku() const { return m_dragonSku; }
    void setDragonSku(std::string sku) { m_dragonSku = std::move(sku); }
    bool useShadowMaterial() const { return m_useShadowMaterial; }
    void setUseShadowMaterial(bool use);
    Ptr<MenuDragonPreview> dragonInstance() const { return m_dragonInstance; }

    /// Loads the model unless it is there; `force` makes it again.
    void Reload(bool force);
    /// The profile's current dragon, or a new one.
    void RefreshDragon(bool force);
    void LoadDragon(std::string_view sku);
    void UnloadDragon();

    /// After a model has been made.
    Event<MenuDragonLoader*> onDragonLoaded;

private:
    void OnEnable() override;
    void ApplyShadow();

    std::string m_dragonSku;
    bool m_loadOnEnable = false;
    bool m_followCurrentDragon = false;  ///< shows the profile's dragon
    bool m_useResultsScreen = false;     ///< the model made for the results
    MenuDragonPreview::Anim m_initialAnim = MenuDragonPreview::Anim::IDLE;
    bool m_useShadowMaterial = false;
    Color m_shadowColor{0.08f, 0.07f, 0.12f, 1.f};
    Ref<MenuDragonPreview> m_dragonInstance;
};

}  // namespace game
