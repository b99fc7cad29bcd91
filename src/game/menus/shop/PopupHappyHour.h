#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"

namespace engine {
class Text;
}

namespace game {

class HappyHour;
class IShopPill;
class Localizer;
class ShopHCPill;

/// Tells of the running happy hour: its bonus, the time it has left, and a pack of gems to buy with it.
class PopupHappyHour : public Component {
    CLASS(PopupHappyHour, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupHappyHour";
    static constexpr float REFRESH_FREQUENCY = 1.f;  // seconds
    static constexpr std::string_view ACTION_CLOSE = "close";
    static constexpr std::string_view ACTION_PURCHASE = "purchase";
    static constexpr std::string_view ACTION_MORE_OFFERS = "more offers";

    /// Loads the popup, offers that pack and opens it; false when it did not open.
    static bool Open(const Definition& pack);

    /// Without a running happy hour the popup closes again.
    void Init(const Definition& lastPack);
    void OnCloseButton();
    void OnShopButton();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;
    void Refresh();
    void Close();
    void Track(std::string_view action) const;
    void OnPillPurchased(IShopPill&);

    Ref<Text> m_timeLeftText;
    Ref<Localizer> m_descriptionText;
    Ref<Localizer> m_extraGemsRateText;
    Ref<ShopHCPill> m_offerToDisplay;
    Ref<SceneObject> m_regularBground;
    Ref<SceneObject> m_welcomeBackBground;

    const HappyHour* m_happyHour = nullptr;
    Definition m_pack;
    float m_refreshTimer = 0.f;  // real seconds to the next refresh
};

}  // namespace game
