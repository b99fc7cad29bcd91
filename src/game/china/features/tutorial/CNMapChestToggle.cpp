/*
 * Keeps a slider and two icons in step with one flag held by KPXAdsManager, and shows or hides the
 * map markers of the chests that IsCNVideoChest accepts. Both handlers end in OnToggleChanged,
 * which writes the flag first and then redraws the controls and the markers.
 */
#include "game/china/features/tutorial/CNMapChestToggle.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Slider.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/world/collectibles/Collectible.h"

namespace game {

DESCRIBE(CNMapChestToggle, chestSlider, iconOn, iconOff, Toggled, OnToggleChanged)

void CNMapChestToggle::OnEnable() {
    Refresh();
}

void CNMapChestToggle::Refresh() {
    const bool on = KPXAdsManager::instance()->videoChestMinMapEnable;
    // Set without notifying, as OnToggleChanged itself calls Refresh and must not be raised again
    // by it.
    if (chestSlider) chestSlider->SetWithoutNotify(on ? 1.f : 0.f);
    if (iconOn) iconOn->SetActive(on);
    if (iconOff) iconOff->SetActive(!on);
}

void CNMapChestToggle::OnToggleChanged(float value) {
    const bool on = value == 1.f;
    KPXAdsManager& ads = *KPXAdsManager::instance();
    ads.videoChestMinMapEnable = on;
    Refresh();
    // The scene is searched on the first change only; the chest component is asked for anew each
    // time.
    if (!std::exchange(m_chestsFound, true))
        for (SceneObject* chest : Scenes::FindAllWithTag(CollectibleChest::TAG)) chestSpawners.emplace_back(chest);
    for (const Ref<SceneObject>& place : chestSpawners) {
        const Ptr<CollectibleChest> chest = place ? place->GetComponent<CollectibleChest>() : nullptr;
        if (chest && chest->chestData() && ads.IsCNVideoChest(chest->chestData())) chest->ShowMapMarker(on);
    }
}

void CNMapChestToggle::Toggled() {
    const float value = chestSlider && chestSlider->value() == 1.f ? 0.f : 1.f;
    if (chestSlider) chestSlider->SetWithoutNotify(value);
    OnToggleChanged(value);
}

}  // namespace game
