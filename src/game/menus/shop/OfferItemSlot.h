#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Colors.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DragControl;
class MenuDragonLoader;
class MenuEggLoader;
class MenuPetLoader;
class OfferPackItem;
class PowerIcon;
class ShopMonoRewardPill;
class UISpriteAddressablesLoader;
class UITooltip;

/// Where an item of an offer is shown.
enum class OfferItemSlotType { PILL_BIG, PILL_SMALL, POPUP_BIG, POPUP_SMALL, POPUP_MINI, TOOLTIP, PILL_FREE };
/// Which look a slot wants for its items.
enum class OfferItemPreviewPolicy { ALWAYS_3D, ALWAYS_2D, DRAGONS_2D };
enum class OfferItemPreviewLook { _2D, _3D, COUNT };

/// What shows one item: a picture, and the texts of the slot. Each kind of item has its own.
class IOfferItemPreview : public Component {
    CLASS(IOfferItemPreview, Component)

public:
    using Type = OfferItemPreviewLook;
    using SlotType = OfferItemSlotType;

    virtual Type type() const { return Type::_2D; }
    void InitFromItem(const Shared<OfferPackItem>& item, SlotType slotType);
    /// One frame later: under the container, scaled to fit it.
    void SetParentAndFit(RectTransform* container);
    void InitTooltip(UITooltip& tooltip) const;
    /// Whether the offer settings' "showTierInOffers" lists this kind of slot.
    static bool ShowTierIconBySlotType(SlotType slotType);

    /// None hides the text.
    virtual std::optional<std::string> GetLocalizedMainText(SlotType slotType) const { return std::nullopt; }
    virtual std::optional<std::string> GetLocalizedSecondaryText(SlotType slotType) const { return std::nullopt; }
    virtual std::optional<std::string> GetLocalizedAmountText(SlotType slotType) const { return std::nullopt; }
    virtual std::optional<std::string> GetLocalizedDescriptionText(SlotType slotType) const { return std::nullopt; }
    /// By default the icon's empty look.
    virtual void InitPowerIcon(PowerIcon& powerIcon, SlotType slotType) const;
    /// By default hidden.
    virtual void InitTierIcon(SceneObject& tierIconContainer, SlotType slotType) const;

    const Shared<OfferPackItem>& item() const { return m_item; }

protected:
    void OnDestroy() override;
    virtual void InitInternal() {}
    /// Each particle system of a loaded model shows only while no more popups are open than now, and starts five
    /// frames late.
    void InitParticles(SceneObject* root) const;
    /// The drag that turns a model works in a big popup's slot only.
    void EnableDragControl(DragControl* dragControl) const;
    /// The sprite of an icon id, into the preview's image.
    void LoadSprite(std::string_view iconId);
    int64_t amount() const;
    static bool IsDescribed(SlotType slotType) {
        return slotType == SlotType::POPUP_BIG || slotType == SlotType::POPUP_SMALL || slotType == SlotType::TOOLTIP;
    }

    Shared<OfferPackItem> m_item;
    Definition m_def;
    SlotType m_slotType = SlotType::PILL_BIG;
    Ref<Image> m_image;
    Ref<UISpriteAddressablesLoader> m_loader;
    RoutineHandle m_delayedSetParentAndFit;
};

class OfferItemPreviewDragon2d : public IOfferItemPreview {
    CLASS(OfferItemPreviewDragon2d, IOfferItemPreview)

public:
    std::optional<std::string> GetLocalizedMainText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedSecondaryText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedDescriptionText(SlotType slotType) const override;
    void InitTierIcon(SceneObject& tierIconContainer, SlotType slotType) const override;

protected:
    void InitInternal() override;
};

class OfferItemPreviewSkin2d : public IOfferItemPreview {
    CLASS(OfferItemPreviewSkin2d, IOfferItemPreview)

public:
    std::optional<std::string> GetLocalizedMainText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedSecondaryText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedDescriptionText(SlotType slotType) const override;
    void InitPowerIcon(PowerIcon& powerIcon, SlotType slotType) const override;

protected:
    void InitInternal() override;
};

class OfferItemPreviewPet2d : public IOfferItemPreview {
    CLASS(OfferItemPreviewPet2d, IOfferItemPreview)

public:
    std::optional<std::string> GetLocalizedMainText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedSecondaryText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedDescriptionText(SlotType slotType) const override;
    void InitPowerIcon(PowerIcon& powerIcon, SlotType slotType) const override;

protected:
    void InitInternal() override;
};

class OfferItemPreviewEgg2d : public IOfferItemPreview {
    CLASS(OfferItemPreviewEgg2d, IOfferItemPreview)

public:
    std::optional<std::string> GetLocalizedMainText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedAmountText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedDescriptionText(SlotType slotType) const override;

protected:
    void InitInternal() override;
};

/// The 3D looks: the same texts as the pictures, with the menu's own model of the item.
class OfferItemPreviewDragon3d : public OfferItemPreviewDragon2d {
    CLASS(OfferItemPreviewDragon3d, OfferItemPreviewDragon2d)

public:
    Type type() const override { return Type::_3D; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void InitInternal() override;
    void OnDragonLoaded(MenuDragonLoader* loader);

    Ref<MenuDragonLoader> m_dragonLoader;
    Ref<DragControl> m_dragControl;
};

class OfferItemPreviewSkin3d : public OfferItemPreviewSkin2d {
    CLASS(OfferItemPreviewSkin3d, OfferItemPreviewSkin2d)

public:
    Type type() const override { return Type::_3D; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void InitInternal() override;
    void OnDragonLoaded(MenuDragonLoader* loader);

    Ref<MenuDragonLoader> m_dragonLoader;
    Ref<DragControl> m_dragControl;
};

class OfferItemPreviewPet3d : public OfferItemPreviewPet2d {
    CLASS(OfferItemPreviewPet3d, OfferItemPreviewPet2d)

public:
    Type type() const override { return Type::_3D; }

protected:
    void OnDestroy() override;
    void InitInternal() override;
    void OnPetLoaded(MenuPetLoader* loader);

    Ref<MenuPetLoader> m_petLoader;
    Ref<DragControl> m_dragControl;
    bool m_listening = false;
};

class OfferItemPreviewEgg3d : public OfferItemPreviewEgg2d {
    CLASS(OfferItemPreviewEgg3d, OfferItemPreviewEgg2d)

public:
    Type type() const override { return Type::_3D; }

protected:
    void InitInternal() override;

    Ref<MenuEggLoader> m_eggLoader;
};

/// Gems and coins: the template itself shows the currency.
class OfferItemPreviewHC2d : public IOfferItemPreview {
    CLASS(OfferItemPreviewHC2d, IOfferItemPreview)

public:
    static std::string FormatAmount(int64_t amount);
    std::optional<std::string> GetLocalizedMainText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedAmountText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedDescriptionText(SlotType slotType) const override;
};

class OfferItemPreviewSC2d : public IOfferItemPreview {
    CLASS(OfferItemPreviewSC2d, IOfferItemPreview)

public:
    std::optional<std::string> GetLocalizedMainText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedAmountText(SlotType slotType) const override;
    std::optional<std::string> GetLocalizedDescriptionText(SlotType slotType) const override;
};

/// Shows one item of an offer with the preview of its kind, and up to four texts.
class OfferItemSlot : public Component, public IBroadcastListener {
    CLASS(OfferItemSlot, Component)

public:
    using Type = OfferItemSlotType;
    using PreviewType = OfferItemPreviewPolicy;

    static std::string TypeToString(Type type);
    static bool IsPill(Type type) {
        return type == Type::PILL_BIG || type == Type::PILL_SMALL || type == Type::PILL_FREE;
    }
    /// The offer settings' "minQualityLevelFor3dPreview", read once the content has started.
    static int MIN_QUALITY_LEVEL_FOR_3D_PREVIEW();

    const Shared<OfferPackItem>& item() const { return m_item; }
    Ptr<IOfferItemPreview> preview() const { return m_preview; }
    Type slotType() const { return m_slotType; }
    void setPreviewType(PreviewType previewType) { m_previewType = previewType; }

    void InitFromItem(const Shared<OfferPackItem>& item) { InitFromItem(item, m_order); }
    /// None empties and hides the slot.
    virtual void InitFromItem(const Shared<OfferPackItem>& item, int order);
    void OnLanguageChanged() { InitFromItem(m_item); }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void InitTexts();
    IOfferItemPreview::Type GetPreferredPreviewType(std::string_view rewardType) const;
    /// The template of the item, none for none.
    virtual Ptr<SceneObject> PreviewTemplate(std::string_view itemType, int order) const;

    Type m_slotType = Type::PILL_BIG;
    PreviewType m_previewType = PreviewType::ALWAYS_2D;
    Ref<RectTransform> m_previewContainer;
    Ref<Text> m_mainText;
    Ref<Text> m_secondaryText;
    Ref<Text> m_amountText;
    Ref<Text> m_descriptionText;
    Ref<PowerIcon> m_powerIcon;
    Ref<SceneObject> m_tierIcon;

    Shared<OfferPackItem> m_item;
    Ref<IOfferItemPreview> m_preview;
    int m_order = 0;
};

/// Gems, whose picture is chosen by the pack's place; shows the happy hour's extra when told to.
class OfferItemSlotHC : public OfferItemSlot {
    CLASS(OfferItemSlotHC, OfferItemSlot)

public:
    void setApplyHappyHour(bool apply) { m_applyHappyHour = apply; }
    void InitFromItem(const Shared<OfferPackItem>& item, int order) override;
    void Refresh();

protected:
    Ptr<SceneObject> PreviewTemplate(std::string_view itemType, int order) const override;

    Ref<Text> m_previousAmountText;
    Color m_happyHourTextColor = Colors::yellow;
    bool m_applyHappyHour = false;
};

/// Coins, whose picture is chosen by the pack's place.
class OfferItemSlotSC : public OfferItemSlot {
    CLASS(OfferItemSlotSC, OfferItemSlot)

protected:
    Ptr<SceneObject> PreviewTemplate(std::string_view itemType, int order) const override;
};

/// Places a menu dragon of an offer by the dragon it shows: each dragon may have its own spot and size.
class OfferItemPreviewDragonOffset : public Component {
    CLASS(OfferItemPreviewDragonOffset, Component)

public:
    struct DragonSetup {
        RECORD(DragonSetup)

        std::string sku;
        Vec3 position{0, 0, 0};
        Vec3 scale{1, 1, 1};
    };

    void Apply();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDragonLoaded(MenuDragonLoader*) { Apply(); }

    Ref<MenuDragonLoader> m_targetDragonLoader;
    Ref<Transform> m_targetTransform;
    std::vector<DragonSetup> m_dragonSetups;
};

/// Gives a pill its small or its large item slot, by the pill's height.
class ItemSizeSelector : public Component {
    CLASS(ItemSizeSelector, Component)

public:
    enum class Size { SMALL, LARGE };

    Size size() const { return m_curentSize; }

private:
    void OnStart() override;
    void OnRectChanged() override;
    void OnFrame() override;

    Ref<ShopMonoRewardPill> m_shopPill;
    Ref<OfferItemSlot> m_smallPreview;
    Ref<OfferItemSlot> m_largePreview;
    float m_pillHeightThreshold = 0.f;
    Ref<RectTransform> m_pillRect;
    Size m_curentSize = Size::LARGE;
    Size newSize = Size::LARGE;
    bool m_updateSize = false;
};

}  // namespace game
