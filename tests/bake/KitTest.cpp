/*
 * Plays a popup's animations by trigger and records, in one growing string, which of them report
 * their end. Each expectation therefore covers everything heard since the popup was made.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/ui/popups/PopupController.h"
#include "support/EngineTest.h"

namespace engine {

class PopupEnds : public Component {
    CLASS(PopupEnds, Component)

public:
    void OnOpenAnimFinished() { heard += "opened "; }
    void OnCloseAnimationFinished() { heard += "closed "; }

    std::string heard;
};

DESCRIBE(PopupEnds, OnOpenAnimFinished, OnCloseAnimationFinished)

class KitTest : public EngineTest {};

TEST_F(KitTest, APopupSaysOnceWhenEachAnimationEndsEvenWhileTheGameIsPaused) {
    const Ptr<SceneObject> popup = Resources::LoadTemplate("kit/PF_SamplePopup")->Instantiate();
    // It would destroy the popup at the first closing.
    popup->GetComponent<game::PopupController>()->DestroyNow();
    // The reference points into the component, so it is good only while the popup lives.
    const std::string& heard = popup->AddComponent<PopupEnds>()->heard;
    Animator& animator = *popup->GetComponent<Animator>();
    animator.setController(Resources::Load<AnimatorController>("UI/Kit/Popup"));
    // Game time stands still from here on, so the animations can only end if they run on unscaled
    // time.
    Time::setScale(0.f);
    const auto play = [&](const char* trigger, double seconds) {
        animator.SetTrigger(trigger);
        RunFor(seconds);
    };

    play("open", 1);
    play("close", 1);
    EXPECT_EQ(heard, "opened closed ");
    // Closed while it is still opening.
    play("open", 0.1);
    // The opening is cut off after 0.1 seconds and must not report an end, so just one "closed "
    // is added.
    play("close", 1);
    EXPECT_EQ(heard, "opened closed closed ");
}

}  // namespace engine
