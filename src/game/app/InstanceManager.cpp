/*
 * Fills and searches the registry of scene objects. The typed scene controllers have no slots of
 * their own: they are casts of the one registered controller, and turn into none when a scene of
 * another class registers. The shop and the mixer's groups are looked up on demand. The modifier
 * tables are static and so do not depend on the registry's life.
 */
#include "game/app/InstanceManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/resources/Resources.h"
#include "game/app/run/GameSceneController.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/shop/ShopController.h"
#include "game/meta/roster/modifiers/ModifierDragon.h"

namespace game {

void InstanceManager::OnCreateInstance() {
    m_slots.masterMixer = Resources::Load<AudioMixer>("audio/MasterMixer");
}

InstanceManager::Slots& InstanceManager::EmptySlots() {
    static Slots empty;
    // Cleared at each call, so what a setter wrote into it is gone by the next read.
    return empty = {};
}

Ptr<MenuSceneController> InstanceManager::menuSceneController() {
    return dynamic_cast<MenuSceneController*>(sceneController().get());
}

Ptr<GameSceneControllerBase> InstanceManager::gameSceneControllerBase() {
    return dynamic_cast<GameSceneControllerBase*>(sceneController().get());
}

Ptr<GameSceneController> InstanceManager::gameSceneController() {
    return dynamic_cast<GameSceneController*>(sceneController().get());
}

Ptr<ShopController> InstanceManager::shopController() {
    if (!slots().shopController) {
        const Ptr<MenuSceneController> menu = menuSceneController();
        ScreenData* screen = menu ? menu->GetScreenData(MenuScreen::SHOP) : nullptr;
        // Kept in the slot, so the screen is searched just once while that shop lives.
        if (screen && screen->ui) slots().shopController = screen->ui->GetComponent<ShopController>().get();
    }
    return slots().shopController;
}

void InstanceManager::CREATE_MODIFIERS() {
    for (const Definition& def :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LIVE_EVENTS_MODIFIERS)) {
        Shared<Modifier> modifier = Modifier::CreateFromDefinition(def);
        // The table is chosen before the move below, which empties `modifier`.
        auto& table = dynamic_cast<ModifierDragon*>(modifier.get()) ? s_dragonModifiers : s_liveEventModifiers;
        table[def->sku()] = std::move(modifier);
    }
}

Ptr<const MixerGroup> InstanceManager::masterMixerGroups(MIXER_GROUP group) {
    // In the order of `MIXER_GROUP`, whose value is the index: `SFX_2D` is 3 and gives "Sfx 2D".
    // `COUNT` lies past the end, and `at` throws for it.
    static constexpr std::array NAMES{"Master", "Music", "Sfx", "Sfx 2D"};
    const Ptr<AudioMixer> mixer = masterMixer();
    return mixer ? mixer->FindGroup(NAMES.at(static_cast<size_t>(group))) : nullptr;
}

}  // namespace game
