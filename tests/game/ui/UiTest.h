#pragma once

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "support/EngineTest.h"

namespace game {

/// With the game's rules, English texts and an empty screen.
class UiTest : public EngineTest {
protected:
    UiTest() {
        ContentManager::InitContent(false);
        SetLanguage("lang_english");
        m_screen = Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
        RunFrames();
    }

    static void SetLanguage(std::string_view sku) {
        LocalizationManager::SharedInstance()->SetLanguage(sku);
        Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
    }

    RectTransform& screen() const { return *RectTransform::Of(*m_screen); }
    /// A node, written as for `MakeTemplate`, on the screen.
    SceneObject& Show(std::string json) { return *MakeTemplate(std::move(json)).Instantiate(m_screen); }
    SceneObject& Spawn(std::string_view path) { return *Resources::LoadTemplate(path)->Instantiate(m_screen); }

private:
    Ref<SceneObject> m_screen;
};

}  // namespace game
