#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/china/features/pets/TenEggDraw.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ResourcesFlow;
class ShowHideAnimator;

/// Buys ten premium eggs at once, and opens the popup that reveals what they held.
class BuyTenEggsButton : public Component, public IBroadcastListener {
    CLASS(BuyTenEggsButton, Component)

public:
    static constexpr std::string_view PATH = "prefab/PF_BtnBuyTenEggs";

    bool transactionInProgress() const { return m_transactionInProgress; }
    double tenEggPrice() const { return m_tenEggPrice; }

    /// `close` clears the popups first, as the draw's own button does.
    void OnBuyEgg(bool close);
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshLabel();
    void OnPurchaseSuccess(ResourcesFlow& flow);
    void OnPurchaseFinished(ResourcesFlow& flow) { m_transactionInProgress = false; }

    Ref<Text> m_priceText;
    bool m_transactionInProgress = false;
    double m_tenEggPrice = 0.0;
};

/// Reveals the ten results of a paid draw one pill at a time; a tap skips to the end. Everything was granted when the
/// draw was paid, so leaving early loses nothing. A new epic pet, or a new rare one while not skipping, is celebrated
/// on the reward screen, which shows it without granting it again, and the reveal goes on when the screen comes back.
class PopupTenEggs : public Component {
    CLASS(PopupTenEggs, Component)

public:
    static constexpr std::string_view PATH = "Popups/PF_PopupTenEggs";
    static constexpr int PILLS = TenEggDraw::EGGS;

    const std::vector<PetDrawResult>& results() const { return PetDrawResultList; }
    int petIndex() const { return pet_index; }
    bool skipping() const { return needToSkip; }

    void Init(std::vector<PetDrawResult> results);
    void Refresh();
    /// Starts the reveal, once the popup is open.
    void GenerateRewards();
    void FillEachPill();
    void showAnim();
    void OnBigButtonClicked();
    void ShowButton();

    static std::string GetPetNumber(std::string_view petSku) { return TenEggDraw::GetPetNumber(petSku); }

private:
    void OnStart() override;
    void OnDestroy() override;
    void onPetPillPostShow(ShowHideAnimator* animator);
    void ShowButtonAnim(ShowHideAnimator*) { ShowButton(); }
    void ListenToShowEnd(int index);
    Routine CelebrateOnRewardScreen(Definition pet);
    void StopListening(int index);

    std::vector<Ref<SceneObject>> m_pillPrefabs;
    Ref<ShowHideAnimator> ButtonGroup;
    Ref<Button> BigButton;
    Ref<SceneObject> PopupTenEggs_object;
    double tenEggPrice = 0.0;
    Color m_grey{0.827f, 0.815f, 0.729f, 1.f};
    std::string soul_text;
    std::vector<Rarity> rarity_list;
    std::vector<PetDrawResult> PetDrawResultList;
    std::string m_pet_sku;
    int pet_index = 0;
    bool needToSkip = false;
    std::vector<bool> m_listening;
};

}  // namespace game
