#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/values/Range.h"
#include "game/meta/rewards/eggs/Egg.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine

namespace game {

class OpenEggBehaviour;
class ReadyEggBehaviour;

/// The 3D look of an egg: it follows its egg's state with the parameters of its animation and its effects.
class EggView : public Component, public IBroadcastListener {
    CLASS(EggView, Component)

public:
    /// None for no definition, or one whose template is missing.
    static Ptr<EggView> CreateFromDef(const Definition& def);
    /// Shows a new egg of that kind, for display only.
    static Ptr<EggView> CreateFromSku(std::string_view sku);
    static Ptr<EggView> CreateFromData(const Shared<Egg>& egg);

    Ptr<Transform> anchorFX() const { return m_anchorFX; }
    Ptr<SceneObject> idleFX() const { return m_idleFX; }
    const Shared<Egg>& eggData() const { return m_eggData; }
    void setEggData(Shared<Egg> egg) { m_eggData = std::move(egg); }
    Ptr<OpenEggBehaviour> openBehaviour() const { return m_openBehaviour; }
    Ptr<ReadyEggBehaviour> readyBehaviour() const { return m_readyBehaviour; }
    bool forceIdleFX() const { return m_forceIdleFX; }
    void setForceIdleFX(bool force);

    void Refresh();
    void OnEggStateChanged(const Shared<Egg>& egg, EggState from, EggState to);
    void SetIncubatingVFXIntensity(float value);
    /// After a tap that does not open it yet.
    void OnTap(int tapCount) { Refresh(); }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnStart() override { Refresh(); }
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;
    EggState ShownState() const { return m_eggData ? m_eggData->state() : EggState::SHOWROOM; }

    bool m_showIdleFX = false;
    Ref<Transform> m_anchorFX;
    Ref<SceneObject> m_idleFX;
    Ref<SceneObject> m_incubatingFX;
    Range m_incubatingFXIntensityRange{0.f, 1.f};

    Shared<Egg> m_eggData;
    Ref<OpenEggBehaviour> m_openBehaviour;
    Ref<ReadyEggBehaviour> m_readyBehaviour;
    bool m_forceIdleFX = false;
    Ref<Animator> m_animator;
    std::vector<std::shared_ptr<Material>> m_incubatingFXMaterials;
    bool m_materialsGathered = false;
};

/// Starts the opening of a ready egg that is tapped in the menu.
class ReadyEggBehaviour : public Component, public IPointerClickHandler {
    CLASS(ReadyEggBehaviour, Component)

public:
    void OnPointerClick(PointerEvent& event) override;

private:
    void OnStart() override;
};

/// Turns taps on an egg in the reward scene into its opening.
class OpenEggBehaviour : public Component, public IPointerClickHandler {
    CLASS(OpenEggBehaviour, Component)

public:
    static constexpr int TAPS_TO_OPEN = 1;

    int tapCount() const { return m_tapCount; }
    void OnPointerClick(PointerEvent& event) override;

private:
    /// Return, Space or the pad's first button tap the egg as a pointer would, while a tap at its middle lands on it.
    void OnFrame() override;

    int m_tapCount = 0;
};

/// Hangs the seasonal decorations that the season brings under the egg's own root.
class EggSeasonalDeco : public Component {
    CLASS(EggSeasonalDeco, Component)

public:
    void OnReparent(SceneObject* target);

private:
    Ref<Transform> m_reparentRoot;
};

}  // namespace game
