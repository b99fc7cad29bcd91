#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AnimatorController;
class Text;
}  // namespace engine

namespace game {

class IDragonData;
class Localizer;
enum class Currency;

/// The widgets that show a dragon's price, plain or discounted. Any may be missing.
struct UIDragonPriceSetup {
    RECORD(UIDragonPriceSetup)

    void InitFromData(const IDragonData& data, Currency currency);

    Ref<Localizer> actionText;
    Ref<Text> priceText;
    Ref<Text> previousPriceText;

private:
    Ref<Animator> m_buttonAnimator;
    std::shared_ptr<AnimatorController> m_discountController;
    std::vector<Ref<SceneObject>> m_toActivateOnDiscount;

    std::optional<std::shared_ptr<AnimatorController>> m_ownController;
};

}  // namespace game
