#pragma once

#include <map>

#include "engine/base/Shared.h"
#include "game/core/singletons/Singleton.h"

namespace engine {
class AudioMixer;
class MixerGroup;
}  // namespace engine

namespace game {

class ChomvyLettersManager;
class DragonPlayer;
class FogManager;
class GameCamera;
class GameHUD;
class GameHUDBoss;
class GameSceneController;
class GameSceneControllerBase;
class MapCamera;
class Modifier;
class MenuSceneController;
class MusicController;
class SceneController;
class ShopController;
class TimeScaleController;
class UICamera;
class ZoneManager;

/// Where to find the objects of which a scene has one. Each registers itself when it is created. Any of them may be
/// none: before that, once it is destroyed, and after the application has quit.
class InstanceManager : public Singleton<InstanceManager> {
public:
    enum class MIXER_GROUP { MASTER, MUSIC, SFX, SFX_2D, COUNT };

    static Ptr<SceneController> sceneController() { return slots().sceneController; }
    static void setSceneController(Ref<SceneController> controller) { slots().sceneController = controller; }
    // The scene controller, if it is of that class.
    static Ptr<MenuSceneController> menuSceneController();
    static Ptr<GameSceneControllerBase> gameSceneControllerBase();
    static Ptr<GameSceneController> gameSceneController();

    static Ptr<DragonPlayer> player() { return slots().player; }
    static void setPlayer(Ref<DragonPlayer> player) { slots().player = player; }
    static Ptr<GameCamera> gameCamera() { return slots().gameCamera; }
    static void setGameCamera(Ref<GameCamera> camera) { slots().gameCamera = camera; }
    static Ptr<UICamera> uiCamera() { return slots().uiCamera; }
    static void setUICamera(Ref<UICamera> camera) { slots().uiCamera = camera; }
    static Ptr<MapCamera> mapCamera() { return slots().mapCamera; }
    static void setMapCamera(Ref<MapCamera> camera) { slots().mapCamera = camera; }
    static Ptr<GameHUD> gameHUD() { return slots().gameHUD; }
    static void setGameHUD(Ref<GameHUD> hud) { slots().gameHUD = hud; }
    static Ptr<GameHUDBoss> gameHUDBoss() { return slots().gameHUDBoss; }
    static void setGameHUDBoss(Ref<GameHUDBoss> hud) { slots().gameHUDBoss = hud; }
    static Ptr<MusicController> musicController() { return slots().musicController; }
    static void setMusicController(Ref<MusicController> controller) { slots().musicController = controller; }
    static Ptr<ZoneManager> zoneManager() { return slots().zoneManager; }
    static void setZoneManager(Ref<ZoneManager> manager) { slots().zoneManager = manager; }
    static Ptr<FogManager> fogManager() { return slots().fogManager; }
    static void setFogManager(Ref<FogManager> manager) { slots().fogManager = manager; }
    static Ptr<ChomvyLettersManager> chomvyLettersManager() { return slots().chomvyLettersManager; }
    static void setChomvyLettersManager(Ref<ChomvyLettersManager> manager) { slots().chomvyLettersManager = manager; }
    static Ptr<TimeScaleController> timeScaleController() { return slots().timeScaleController; }
    static void setTimeScaleController(Ref<TimeScaleController> controller) {
        slots().timeScaleController = controller;
    }

    /// That of the open shop popup, or else of the menu's shop screen.
    static Ptr<ShopController> shopController();
    static void setShopController(Ref<ShopController> controller) { slots().shopController = controller; }

    static Ptr<AudioMixer> masterMixer() { return slots().masterMixer.get(); }
    static Ptr<const MixerGroup> masterMixerGroups(MIXER_GROUP group);

    /// One modifier of each row of the live events' modifiers, by sku, the dragons' apart; a row of an unknown type
    /// files none. Built once an application run, and kept over a flow restart.
    static void CREATE_MODIFIERS();
    /// The modifiers that take effect are those of the events; these tables are only filed.
    static void APPLY_MODIFIERS() {}
    static const std::map<std::string, Shared<Modifier>>& liveEventModifiers() { return s_liveEventModifiers; }
    static const std::map<std::string, Shared<Modifier>>& dragonModifiers() { return s_dragonModifiers; }

private:
    struct Slots {
        Ref<SceneController> sceneController;
        Ref<DragonPlayer> player;
        Ref<GameCamera> gameCamera;
        Ref<UICamera> uiCamera;
        Ref<MapCamera> mapCamera;
        Ref<GameHUD> gameHUD;
        Ref<GameHUDBoss> gameHUDBoss;
        Ref<MusicController> musicController;
        Ref<ZoneManager> zoneManager;
        Ref<FogManager> fogManager;
        Ref<ChomvyLettersManager> chomvyLettersManager;
        Ref<TimeScaleController> timeScaleController;
        Ref<ShopController> shopController;
        std::shared_ptr<AudioMixer> masterMixer;
    };

    static Slots& slots() {
        const Ptr<InstanceManager> registry = instance();
        return registry ? registry->m_slots : EmptySlots();
    }
    /// For after quitting: they read as none and forget what is written.
    static Slots& EmptySlots();

    void OnCreateInstance() override;

    static inline std::map<std::string, Shared<Modifier>> s_liveEventModifiers;
    static inline std::map<std::string, Shared<Modifier>> s_dragonModifiers;
    Slots m_slots;
};

}  // namespace game
