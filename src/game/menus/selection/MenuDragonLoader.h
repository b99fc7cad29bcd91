#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "game/menus/selection/MenuDragonPreview.h"

namespace game {

class AddressablesOp;

/// Shows a dragon's menu model as its object's only child: which model comes from the mode, the dragon, its skin and
/// the screen's needs. It loads at once, or over several frames when the loader allows it, dresses the model (skin,
/// pets, breath, silhouette, layer, scale, animation) and says when it is ready.
class MenuDragonLoader : public Component {
    CLASS(MenuDragonLoader, Component)

public:
    enum class Mode { CURRENT_DRAGON, SELECTED_DRAGON, MANUAL, TOURNAMENT };
    using OnDragonLoaded = Event<MenuDragonLoader*>;
    using MenuDragonLoaderEvent = BoundEvent<MenuDragonLoader*>;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const std::string& dragonSku() const { return m_dragonSku; }
    void setDragonSku(std::string sku);
    const std::string& disguiseSku() const { return m_disguiseSku; }
    void setDisguiseSku(std::string sku);
    const std::string& fireSku() const { return m_fireSku; }
    void setFireSku(std::string sku);
    bool useShadowMaterial() const { return m_useShadowMaterial; }
    /// Reloads a model on show, so that the flag applies.
    void setUseShadowMaterial(bool use);

    MenuDragonPreview::Anim anim() const { return m_anim; }
    void setAnim(MenuDragonPreview::Anim anim) { m_anim = anim; }
    bool resetDragonScale() const { return m_resetDragonScale; }
    void setResetDragonScale(bool reset) { m_resetDragonScale = reset; }
    bool showPets() const { return m_showPets; }
    void setShowPets(bool show) { m_showPets = show; }
    bool hideResultsEquipment() const { return m_hideResultsEquipment; }
    void setHideResultsEquipment(bool hide) { m_hideResultsEquipment = hide; }
    bool removeFresnel() const { return m_removeFresnel; }
    void setRemoveFresnel(bool remove) { m_removeFresnel = remove; }
    bool keepLayers() const { return m_keepLayers; }
    void setKeepLayers(bool keep) { m_keepLayers = keep; }
    bool useResultsScreen() const { return m_useResultsScreen; }
    void setUseResultsScreen(bool use) { m_useResultsScreen = use; }
    bool allowAltAnimations() const { return m_allowAltAnimations; }
    void setAllowAltAnimations(bool allow) { m_allowAltAnimations = allow; }
    int altAnimationsMaxLevel() const { return m_altAnimationsMaxLevel; }
    void setAltAnimationsMaxLevel(int level) { m_altAnimationsMaxLevel = level; }
    bool refreshOnEnable() const { return m_refreshOnEnable; }
    void setRefreshOnEnable(bool refresh) { m_refreshOnEnable = refresh; }
    bool loadAsync() const { return m_loadAsync; }
    void setLoadAsync(bool async) { m_loadAsync = async; }
    /// None while nothing is shown or a load is pending.
    Ptr<MenuDragonPreview> dragonInstance() const { return m_dragonInstance; }
    bool isLoading() const { return m_asyncRequest != nullptr; }

    /// Stores them; loads nothing.
    void Setup(Mode mode, MenuDragonPreview::Anim initialAnim, bool resetScale);
    void LoadDragon(const std::string& sku);
    void LoadDragon(const std::string& sku, std::string disguiseSku, bool forceSync, const std::string& fireSku);
    /// The dragon of the mode; `force` reloads even the same dragon and skin.
    void RefreshDragon(bool force);
    /// The stored dragon and skin, only when nothing is shown or loading.
    void Reload(bool forceSync);
    /// Forgets a pending load and destroys every child.
    void UnloadDragon();
    /// The addressable id of the template that a loader makes the dragon of in the menus, or in the results with
    /// `results`; empty for an unknown dragon.
    static std::string TemplateIdOf(std::string_view sku, bool results = false);
    /// Moves the model so that its "view" lands on that point of the world.
    void SetViewPosition(Vec3 worldPosition);
    void RescaleParticles();

    /// A model is ready.
    OnDragonLoaded onDragonLoaded;
    /// After `onDragonLoaded`, when a load over several frames has ended.
    MenuDragonLoaderEvent OnCompleteLoad;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void ConfigureInstance(const Ptr<SceneObject>& model, const std::string& fireSku);
    bool InstantiateModel();
    static std::string TemplateOf(std::string_view sku, bool results);
    static std::string ModelId(std::string_view templateName);

    Mode m_mode = Mode::MANUAL;
    std::string m_dragonSku;
    std::string m_disguiseSku;
    std::string m_fireSku;
    bool m_hasFire = false;
    MenuDragonPreview::Anim m_anim = MenuDragonPreview::Anim::IDLE;
    bool m_resetDragonScale = true;
    bool m_showPets = false;
    bool m_hideResultsEquipment = false;
    bool m_removeFresnel = false;
    bool m_keepLayers = false;
    bool m_useResultsScreen = false;
    bool m_allowAltAnimations = true;
    int m_altAnimationsMaxLevel = 10;
    bool m_refreshOnEnable = true;
    bool m_loadAsync = false;
    Shared<AddressablesOp> m_asyncRequest;
    /// The frame in which the request was made: a load is asynchronous, so its model comes in a later frame even
    /// when everything that it needs is in memory already.
    int64_t m_requestedIn = 0;
    std::string m_loadingTemplateName;
    bool m_useShadowMaterial = false;
    std::string m_placeholderDragonSku = "dragon_classic";
    Ref<MenuDragonPreview> m_dragonInstance;
    bool m_configured = false;
};

}  // namespace game
