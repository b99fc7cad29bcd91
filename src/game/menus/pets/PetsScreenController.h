/*
 * Declares a screen in three nested levels: PetsScreenController holds the PetSlot components, and
 * a PetSlot holds one PetSlotInfo for its plate. Slot and plate each keep their own index, given
 * through Init, and offer the same Refresh overloads by dragon, sku or definition. The dragon is
 * held by shared_ptr at all three levels, so a change of dragon has to reach the slots and plates
 * as well as the screen.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

// A forward declaration is enough for the shared_ptr members below, because a shared_ptr binds its
// deleter when it is created, not where it is declared.
class IDragonData;
class Localizer;
class MenuPetLoader;
class NavigationShowHideAnimator;
class PetPill;
class PetScrollRect;
class PowerIcon;
class ShowHideAnimator;

/// The name plate of one pet slot, with its buttons.
class PetSlotInfo : public Component {
    CLASS(PetSlotInfo, Component)

public:
    Ptr<ShowHideAnimator> emptySlotAnim() const { return m_emptySlotAnim; }
    Ptr<ShowHideAnimator> equippedSlotAnim() const { return m_equippedSlotAnim; }
    Ptr<ShowHideAnimator> anim();

    // The index defaults to 0, so a plate that Init has not reached cannot be told from the one
    // for slot 0.
    void Init(int slotIdx) { m_slotIdx = slotIdx; }
    // A bare nullptr does not compile here, as it converts equally well to a shared_ptr and to a
    // string_view; pass an empty shared_ptr instead.
    void Refresh(const std::shared_ptr<IDragonData>& dragonData, bool animate);
    void Refresh(std::string_view sku, bool animate);
    void Refresh(const Definition& def, bool animate);

    void OnEmptySlotTap();
    void OnEquippedSlotTap();
    void OnUnequipButton();

private:
    Ref<ShowHideAnimator> m_emptySlotAnim;
    Ref<ShowHideAnimator> m_equippedSlotAnim;
    Ref<Localizer> m_nameText;
    Ref<Image> m_rarityIcon;
    int m_slotIdx = 0;
    std::shared_ptr<IDragonData> m_dragonData;
    Ref<ShowHideAnimator> m_anim;
};

/// One pet slot of the dragon: the pet's 3D preview, its power and its name plate.
class PetSlot : public Component {
    CLASS(PetSlot, Component)

public:
    static constexpr float UNLOAD_DELAY_SECONDS = 0.3f;

    Ptr<PetSlotInfo> slotInfo() const { return m_slotInfo; }
    Ptr<PowerIcon> powerIcon() const { return m_powerIcon; }
    Ptr<MenuPetLoader> petLoader() const { return m_petLoader; }
    int slotIdx() const { return m_slotIdx; }
    // A Definition can be empty, so test it before reading through it. The reference follows later
    // changes to the slot; copy it to keep the current pet.
    const Definition& petDef() const { return m_petDef; }
    bool unloadPending() const;

    void Init(int slotIdx);
    void Refresh(const std::shared_ptr<IDragonData>& dragonData, bool animate);
    void Refresh(std::string_view sku, bool animate);
    void Refresh(const Definition& def, bool animate);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void StopPendingUnload();
    void OnPlateAnimationStarts(ShowHideAnimator*);
    void OnPlateAnimationEnds(ShowHideAnimator*);

    Ref<PetSlotInfo> m_slotInfo;
    Ref<PowerIcon> m_powerIcon;
    Ref<MenuPetLoader> m_petLoader;
    Ref<ShowHideAnimator> m_equippedAnim;
    Ref<ShowHideAnimator> m_emptyAnim;
    int m_slotIdx = 0;
    Definition m_petDef;
    Definition m_powerDef;
    std::shared_ptr<IDragonData> m_dragonData;
    RoutineHandle m_unloadPetCoroutine;
};

/// The PETS screen: the slots of the dragon chosen in the menu beside it, and every pet below, to equip with a tap.
class PetsScreenController : public Component, public IBroadcastListener {
    CLASS(PetsScreenController, Component)

public:
    const std::vector<Ref<PetSlot>>& petSlots() const { return m_petSlots; }
    Ptr<PetScrollRect> petScrollRect() const { return m_petScrollRect; }
    // Refers to the member itself, so it shows another dragon once the screen switches; copy the
    // shared_ptr to hold on to one dragon.
    const std::shared_ptr<IDragonData>& dragonData() const { return m_dragonData; }

    /// Before going to the screen: the pet to bring into view with its unlock effect once it shows.
    void Initialize(const std::string& initialPetSku);
    void Initialize();
    void Refresh(bool animate);
    void ScrollToPet(const std::string& petSku, bool showUnlockAnim, float delay);
    Ptr<PetPill> GetTutorialPetPill() const;
    /// As a tap on the pill that the tutorial points at.
    void TapTutorialPetPill() { OnPillTapped(GetTutorialPetPill().get()); }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    Ptr<NavigationShowHideAnimator> animator();
    void OnShowPreAnimation(ShowHideAnimator*);
    void OnShowPostAnimation(ShowHideAnimator*);
    void OnHidePreAnimation(ShowHideAnimator*);
    void OnFilterChanged(PetScrollRect*) { RefreshCounter(); }
    // TapTutorialPetPill passes on the result of GetTutorialPetPill as it is, so the pill is null
    // here when there is none.
    void OnPillTapped(PetPill* pill);
    // The dragon's sku comes with the slot, so a change on another dragon can be told from one on
    // m_dragonData.
    void OnPetChanged(const std::string& dragonSku, int slot, const std::string& petSku);
    void OnControlPanelBool(const std::string& key, bool value);
    void RefreshCounter();
    void ShowBabyPetsInfo();
    void ApplyChinaLayout();

    Ref<PetScrollRect> m_petScrollRect;
    Ref<Localizer> m_counterText;
    std::vector<Ref<PetSlot>> m_petSlots;
    Ref<NavigationShowHideAnimator> m_animator;
    std::shared_ptr<IDragonData> m_dragonData;
    // Held by value, because the screen shows only after the caller of Initialize may have let go
    // of its string.
    std::string m_initialPetSku;
    bool m_waitingForDragonPreviewToLoad = false;
};

}  // namespace game
