#pragma once

#include "engine/reflect/Object.h"
#include "game/assets/downloadables/Handle.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/ui/fx/Gradient4.h"
#include "game/ui/scroll/OptimizedScrollRect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AddressablesOp;
class AssetsDownloadFlow;
class IDragonData;
class Localizer;
class PetCollection;
class PetsScreenController;
class ShowHideAnimator;
class UIColorFX;
class UIGradient;
class UISpriteAddressablesLoader;

/// One entry of the pets list: the pet, and the dragon whose slots decide whether it shows as equipped.
struct PetPillData {
    Definition def;
    std::shared_ptr<IDragonData> dragon;
};

/// How a pet that is not owned is darkened.
struct PetShadowEffect {
    RECORD(PetShadowEffect)

    float brightness = -0.8f;
    float saturation = -0.7f;
    float contrast = -0.6f;
};

/// The pill of one pet in the pets list: its picture and rarity, its power in short, whether it is owned or equipped,
/// its season, its download and its souls. A tap is the screen's to answer.
class PetPill : public ScrollRectItem<PetPillData>, public IBroadcastListener {
    CLASS(PetPill, ScrollRectItem<PetPillData>)

public:
    static constexpr std::string_view TUTORIAL_HIGHLIGHT_PREFAB_PATH = "UI/Metagame/Pets/PF_PetPillTutorialFX";
    static constexpr std::string_view UNLOCK_EFFECT_PREFAB_PATH = "UI/Metagame/Pets/PF_PetPill_FX";
    static inline bool m_useAsycLoading = true;

    const Definition& def() const { return m_def; }
    bool locked() const { return m_locked; }
    int slot() const { return m_slot; }
    bool equipped() const { return m_slot >= 0; }
    const Definition& seasonDef() const { return m_seasonDef; }
    Ptr<UIColorFX> frameColorFX() const { return m_frameColorFX; }
    Ptr<UIColorFX> colorFX() const { return m_colorFX; }
    Ptr<SceneObject> petSoulItem() const { return petSoulGO; }
    Ptr<Image> preview() const { return m_preview; }
    Ptr<SceneObject> tutorialHighlight() const { return m_tutorialHighlightFX; }
    Ptr<PetsScreenController> parentScreen();
    Ptr<ShowHideAnimator> animator();
    static Shared<PetCollection> petCollection();

    void InitWithData(const PetPillData& data) override;
    void Init(const Definition& petDef, std::shared_ptr<IDragonData> dragonData);
    void InitWW(const Definition& petDef, std::shared_ptr<IDragonData> dragonData);
    void Refresh();
    void RefreshTexts();
    void Animate(int index) override;
    void OnTap();
    void OnInfoButton();
    void PrepareUnlockAnim();
    void LaunchUnlockAnim();
    void LaunchBounceAnim();
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    Event<PetPill*> OnPillTapped;

protected:
    /// The pet whose soul levels its power's description takes; none for the power's own values.
    virtual std::string TextSku() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void RefreshWW();
    void InitPetSoulItem();
    void OnPetChanged(const std::string& dragonSku, int slot, const std::string& petSku);
    void OnPetSoulUpdate(const std::string&) { Refresh(); }

    Ref<Image> m_preview;
    Ref<Image> m_powerIcon;
    Ref<Text> m_shortDescriptionText;
    Ref<SceneObject> m_equippedFrame;
    Ref<SceneObject> m_equippedPowerFrame;
    Ref<SceneObject> m_downloadPetGroup;
    Ref<SceneObject> m_downloadButton;
    Ref<AssetsDownloadFlow> m_assetsDownloadFlow;
    Ref<Image> m_seasonalIcon;
    Ref<SceneObject> m_seasonalIconRoot;
    Ref<SceneObject> m_seasonalParticlesOrigin;
    std::vector<Ref<SceneObject>> m_rarityDecorations;
    std::vector<Gradient4> m_rarityFrameColors;
    Ref<UIGradient> m_rarityFrameGradient;
    Ref<UIColorFX> m_frameColorFX;
    Ref<UIColorFX> m_colorFX;
    PetShadowEffect m_shadowEffect;

    Definition m_def;
    std::shared_ptr<IDragonData> m_dragonData;
    bool m_locked = true;
    int m_slot = -1;
    Definition m_seasonDef;
    bool m_tapAllowed = true;
    Shared<AddressablesOp> m_previewRequest;
    /// The icon stands in for the portrait, which is drawn in a later frame.
    bool m_portraitAwaited = false;
    Shared<Downloadables::Handle> m_petHandle;
    std::optional<Downloadables::Handle::DownloadState> m_downloadState;
    Ref<SceneObject> m_tutorialHighlightFX;
    Ref<SceneObject> m_seasonParticlesInstance;
    Ref<SceneObject> petSoulGO;
    Ref<PetsScreenController> m_parentScreen;
    Ref<ShowHideAnimator> m_animator;
};

/// One result of the ten-egg draw: a pill driven by the draw's popup, shown for no dragon and with its power's own
/// values.
class PetPillTenEgg : public PetPill {
    CLASS(PetPillTenEgg, PetPill)

public:
    void InitWithData(const PetPillData& data) override;
    void Init(const Definition& petDef, std::shared_ptr<IDragonData> dragonData) {
        InitWW(petDef, std::move(dragonData));
    }

protected:
    std::string TextSku() const override { return {}; }
};

/// A pet told in short: its picture, its name and its power.
class PetShortInfo : public Component {
    CLASS(PetShortInfo, Component)

public:
    void InitWithPet(const Definition& petDef);

private:
    void OnCreate() override;

    Ref<Localizer> m_nameText;
    Ref<Text> m_powerDescText;
    Ref<UISpriteAddressablesLoader> m_iconLoader;
};

}  // namespace game
