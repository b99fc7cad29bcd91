#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace game {

class DragonDataClassic;
class Localizer;
class ShowHideAnimator;
class UISpriteAddressablesLoader;
class UITooltip;

/// A mark at a place of a bar, in one look once the bar has passed it and in another before.
class DragonXPBarSeparator : public Component {
    CLASS(DragonXPBarSeparator, Component)

public:
    float delta() const { return m_delta; }
    void setDelta(float delta) { SetDelta(delta); }
    Ptr<Slider> slider() const { return m_slider; }
    void AttachToSlider(Slider* slider, float delta);
    void SetDelta(float delta);
    virtual void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;
    void OnValueChanged(float) {
        if (activeAndEnabled()) Refresh();
    }
    bool Reached() const;

    Ref<SceneObject> m_activeObj;
    Ref<SceneObject> m_inactiveObj;
    float m_delta = 0.f;
    Ref<Slider> m_slider;
};

/// The mark of the level at which one of the dragon's skins comes.
class DragonXPBarSkinMarker : public DragonXPBarSeparator {
    CLASS(DragonXPBarSkinMarker, DragonXPBarSeparator)

public:
    const std::string& skinSku() const { return m_skinSku; }
    void setSkin(Definition definition);
    const Definition& definition() const { return m_definition; }
    void Refresh() override;
    /// Fills the level tooltip of its trigger with its skin, opening it towards the side with more room.
    void OnTooltipOpen();

private:
    std::string m_skinSku;
    Definition m_definition;
};

/// How far a classic dragon has grown: the bar, the level, a mark at each level and one for each skin.
class DragonXPBar : public Component {
    CLASS(DragonXPBar, Component)

public:
    static constexpr int SEPARATORS_POOL_SIZE = 10;

    struct DisguiseInfo {
        Definition def;
        float delta = 0.f;
        Ref<DragonXPBarSkinMarker> barMarker;
        bool unlocked = false;
        Ref<Component> flag;  // the results screen's flag for it
    };

    Ptr<ShowHideAnimator> showHide() const { return m_showHide; }
    Ptr<Slider> xpBar() const { return m_xpBar; }
    const std::vector<DisguiseInfo>& disguises() const { return m_disguises; }

    void Refresh(std::string_view sku, float delaySeconds);
    void Refresh(const DragonDataClassic& data);
    void RefreshLevelText(int currentLevel, int maxLevel, bool animate);
    void InitSeparators(const DragonDataClassic* data);
    void ResizeSeparatorsPool(int capacity);

protected:
    void OnCreate() override;
    /// The bar's value for the dragon as it stands, 0..1.
    float ValueFor(const DragonDataClassic& data) const;

    bool m_linear = true;
    Ref<Slider> m_xpBar;
    Ref<Slider> m_auxBar;
    Ref<ShowHideAnimator> m_showHide;
    Ref<Localizer> m_levelText;
    Ref<SceneObject> m_barSeparatorTemplate;
    Ref<RectTransform> m_barSeparatorsParent;
    Ref<SceneObject> m_disguiseMarkerTemplate;
    Ref<UITooltip> m_levelToolTip;
    Ref<SceneObject> m_nextDragonGroup;
    Ref<UISpriteAddressablesLoader> m_nextDragonAvatar;

    std::shared_ptr<const DragonDataClassic> m_dragonData;
    std::vector<Ref<DragonXPBarSeparator>> m_barSeparators;
    std::vector<DisguiseInfo> m_disguises;
};

}  // namespace game
