#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/china/features/tutorial/CNTutorialManager.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class GenericBackButtonHandler;
class Localizer;

/// The helicopter dragon's own guided tour, once the player has won it: select it among the specials, take a gift of
/// coins, spend them on an upgrade and start a run with it. Its progress is kept for the life of the application; the
/// preference that it reached the upgrade ends it for good.
class CNTutorial_JXS : public Component {
    CLASS(CNTutorial_JXS, Component)

public:
    using type_JXS = JXSStep;

    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupJXS";
    static constexpr int64_t GIFT_COINS = 5000;

    /// Opens it, unless it is open already.
    static void Open();
    /// Whether it is open.
    static Ptr<CNTutorial_JXS> Current();
    /// The dragon selection screen opens it for a player who won the helicopter dragon and has not had the tour.
    static bool IsDue();

    void NextStep();
    /// Exactly the pages whose names hold `key` show; an empty key hides them all.
    void CloseOtherChildren(std::string_view key);
    /// A copy of `source` under `parent`, of its size, at (x, y), or where the source stands in its own parent when
    /// both are -1.
    static Ptr<SceneObject> CopyRectNode(SceneObject& source, SceneObject& parent, float x, float y);

private:
    void OnStart() override;
    Routine SizeTierButton(Ref<SceneObject> copy);
    /// The copy does what its source does, then the tour goes on.
    void AdvanceOnClick(SceneObject& copy, SceneObject* source);
    void WireOnce(const Ref<Button>& button);
    /// While a page shows, the back key is the tour's and does nothing: the screen under a tip stays as the tip shows
    /// it. With no page, as while the gift is opened, the screens have it.
    void GuardBackKey();

    Ref<SceneObject> tutorial_temp;
    Ref<SceneObject> step1_container;
    Ref<SceneObject> step5_container;
    Ref<SceneObject> step10_container;
    Ref<SceneObject> step12_container;
    Ref<Button> step2_button;
    Ref<Button> talk3_button;
    Ref<Button> step6_button;
    Ref<Button> talk78_button;
    Ref<Localizer> talk8_text;
    Ref<SceneObject> menudragon;
    std::vector<Ref<Button>> m_wired;
    Ref<GenericBackButtonHandler> m_backGuard;
};

}  // namespace game
