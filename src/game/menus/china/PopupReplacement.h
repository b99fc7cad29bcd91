#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

struct PaidOrder;

/// Where the popup that re-delivers an order is.
struct PopupReplaceMentOrder {
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupReplaceMent";
};

/// Delivers a paid order that no purchase in progress took, such as one paid before the game was closed, and shows
/// when the order was made and what it gave. It gives only what it can give now, and leaves any other order for later.
class PopupReplacement : public Component {
    CLASS(PopupReplacement, Component)

public:
    /// The purchase road's receiver of such orders: claims, grants and shows each in a popup of its own.
    static void Receive(const PaidOrder& order);

    /// Grants the goods, before the popup opens.
    void Init(std::string_view productId, std::string_view time, std::string_view orderId);
    /// Says what it gave; empty if it gave nothing.
    std::string GetShopItem(std::string_view item, std::string_view orderId);
    bool granted() const { return m_granted; }

private:
    Ref<Text> text_start;
    Ref<Text> text_content;
    std::string info;
    bool m_granted = false;
};

}  // namespace game
