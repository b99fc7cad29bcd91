#pragma once

#include "engine/scene/Component.h"
#include "game/china/platform/Hooks.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Text;
}

namespace game {

class ResourcesFlow;

/// Buys a premium egg with gems and opens it at once. In this edition the player's first egg is free.
class BuyEggButton : public Component, public IBroadcastListener {
    CLASS(BuyEggButton, Component)

public:
    /// Player scope; true, or absent, while the free egg is still on offer.
    static constexpr std::string_view FIRST_FREE_EGG_KEY = "FirstFreeEgg";

    void OnBuyEgg();
    bool transactionInProgress() const { return m_transactionInProgress; }

    /// "Free" while the first egg is, else its price in gems.
    void RefreshPrice();

private:
    void OnEnable() override;
    void OnDisable() override;
    /// A language chosen while the button shows: the free label in it.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override { RefreshPrice(); }
    /// The worldwide purchase. `begin` may take the flow over and answer true.
    void OnBuyEggWW(Callback<> onDone, const BoolResourcesFlowDefinitionNode& begin);
    /// The China step: the first egg costs nothing and asks nothing.
    bool BeginFreeFirstEgg(ResourcesFlow& flow, const Definition& egg);
    void OnFreeEggTaken();
    void OnPurchaseSuccess(ResourcesFlow& flow);
    void OnPurchaseFinished(ResourcesFlow& flow) { m_transactionInProgress = false; }

    Ref<Text> m_priceText;
    bool m_transactionInProgress = false;
    Callback<> m_onDone;
};

}  // namespace game
