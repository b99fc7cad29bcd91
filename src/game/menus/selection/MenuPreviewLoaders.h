#pragma once

#include <optional>

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Camera;
class Renderer;
}  // namespace engine

namespace game {

class AddressablesOp;
class Egg;
class EggView;
class GVLeagueData;
class ParticleScaler;

/// Shows the profile's current dragon, and the next one as soon as a dragon is confirmed.
class MenuSelectedDragonLoader : public Component {
    CLASS(MenuSelectedDragonLoader, Component)

public:
    Ptr<SceneObject> dragonPreview() const { return m_dragonPreview; }
    void LoadDragonPreview();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDragonConfirmed(const std::string& sku) { LoadDragonPreview(); }

    std::string m_initialAnim = "idle";  ///< trigger
    bool m_resetDragonScale = false;
    Ref<SceneObject> m_dragonPreview;
};

/// On a pet's menu model: its entry, exit and idle animations, and the glow of its rarity.
class MenuPetPreview : public Component {
    CLASS(MenuPetPreview, Component)

public:
    enum class Anim { IDLE, IN, OUT, COUNT };
    static constexpr std::array<std::string_view, 3> ANIM_TRIGGERS{"idle", "in", "out"};
    static constexpr std::string_view RARITY_GLOW_TEMPLATE_PATH = "UI/Menu/Pets/PF_PetRarityGlow_";

    const std::string& sku() const { return m_sku; }
    void setSku(std::string sku) { m_sku = std::move(sku); }
    Ptr<Transform> rootNode() const { return m_rootNode; }
    Ptr<Animator> animator() const { return m_animator; }

    void SetAnim(Anim anim);
    void ToggleRarityGlow(bool show);
    /// "_Fresnel" 3 and "_FresnelColor" on every material.
    void setFresnelColor(Color color);

private:
    void OnCreate() override;
    void OnFrame() override;

    std::string m_sku;
    Ref<Transform> m_rootNode;
    Ref<Animator> m_animator;
    /// Asked for while the pet was hidden, whose animator drops what it is told then: played once it is shown.
    std::optional<Anim> m_pendingAnim;
    Ref<SceneObject> m_rarityGlow;
    std::vector<Ref<Renderer>> m_renderers;
};

/// Loads a pet's menu model over several frames and shows it as the loader's child.
class MenuPetLoader : public Component {
    CLASS(MenuPetLoader, Component)

public:
    enum class Mode { MANUAL };
    using MenuPetLoaderEvent = BoundEvent<MenuPetLoader*>;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const std::string& petSku() const { return m_petSku; }
    Ptr<MenuPetPreview> petInstance() const { return m_petInstance; }
    bool isLoading() const { return m_loadingRequest != nullptr; }
    /// Added on first use, when the loader has none.
    Ptr<ParticleScaler> pscaler();

    void Setup(Mode mode, MenuPetPreview::Anim initialAnim, bool resetScale);
    /// Nothing when that pet is already asked for.
    void Load(const std::string& sku);
    void Reload() { Load(m_petSku); }
    /// Destroys the model and forgets a load still under way, so that it never shows.
    void Unload();

    MenuPetLoaderEvent OnLoadingComplete;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void InstantiatePet(const Ptr<SceneObject>& source);

    Mode m_mode = Mode::MANUAL;
    std::string m_petSku;
    MenuPetPreview::Anim m_anim = MenuPetPreview::Anim::IDLE;
    bool m_resetScale = true;
    bool m_keepLayers = false;
    Ref<MenuPetPreview> m_petInstance;
    Ref<ParticleScaler> m_pscaler;
    Ref<Camera> m_uiCamera;
    Shared<AddressablesOp> m_loadingRequest;
    bool m_loadCalled = false;
};

/// Shows an egg's 3D view as the loader's child.
class MenuEggLoader : public Component {
    CLASS(MenuEggLoader, Component)

public:
    const std::string& eggSku() const { return m_eggSku; }
    Ptr<EggView> eggView() const { return m_eggView; }

    /// Nothing when that kind of egg is on show already.
    void Load(const std::string& eggSku);
    /// None unloads.
    void Load(const std::shared_ptr<Egg>& egg);
    void Reload();
    void Unload();

private:
    void OnCreate() override { Unload(); }
    void OnEnable() override;
    void ResetView();

    std::string m_eggSku;
    Ref<EggView> m_eggView;
};

/// Marks the root of a league's trophy.
class MenuTrophyPreview : public Component {
    CLASS(MenuTrophyPreview, Component)
};

/// Shows a league's trophy as the loader's child.
class MenuTrophyLoader : public Component {
    CLASS(MenuTrophyLoader, Component)

public:
    const std::string& leagueSku() const { return m_leagueSku; }
    Ptr<MenuTrophyPreview> trophyInstance() const { return m_trophyInstance; }

    /// Unless forced, nothing while that league's trophy is on show. The sku is kept even when it names no league.
    void Load(const std::string& leagueSku, bool force);
    void Load(const GVLeagueData& leagueData, bool force);
    void Unload();

private:
    void OnCreate() override { Unload(); }
    void OnEnable() override;
    bool NeedsLoad(std::string_view leagueSku) const { return !m_trophyInstance || leagueSku != m_leagueSku; }
    void LoadTrophy(std::string_view templateName);

    std::string m_leagueSku;
    Ref<MenuTrophyPreview> m_trophyInstance;
};

}  // namespace game
