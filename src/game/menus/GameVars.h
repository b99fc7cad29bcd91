#pragma once

#include "game/core/singletons/SingletonComponent.h"
#include "game/menus/MenuScreen.h"

namespace game {

/// How other scenes tell the menu to open. Lasts for the application's run.
class GameVars : public SingletonComponent<GameVars> {
    CLASS(GameVars, SingletonComponent<GameVars>)

public:
    /// Whether the play button has been used since the application started.
    static bool playScreenShown() { return instance()->m_playScreenShown; }
    static void setPlayScreenShown(bool shown) { instance()->m_playScreenShown = shown; }
    /// The screen that the menu opens on next; the menu resets it.
    static MenuScreen menuInitialScreen() { return instance()->m_menuInitialScreen; }
    static void setMenuInitialScreen(MenuScreen screen) { instance()->m_menuInitialScreen = screen; }
    /// The dragon that the menu selects when it opens; the menu resets it.
    static const std::string& menuInitialDragon() { return instance()->m_menuInitialDragon; }
    static void setMenuInitialDragon(std::string sku) { instance()->m_menuInitialDragon = std::move(sku); }
    /// A dragon unlocked in the last run, until the dragon selection has shown it.
    static const std::string& unlockedDragonSku() { return instance()->m_unlockedDragonSku; }
    static void setUnlockedDragonSku(std::string sku) { instance()->m_unlockedDragonSku = std::move(sku); }

private:
    bool m_playScreenShown = false;
    MenuScreen m_menuInitialScreen = MenuScreen::NONE;
    std::string m_menuInitialDragon;
    std::string m_unlockedDragonSku;
};

}  // namespace game
