#include "engine/device/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/ContentFixture.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

using KitButtonLabelsTest = ContentFixture;

// The low buttons of the developer's strip and of the memory screen: each label's text stands inside its own box, in
// the middle of the button's face, not over its lip.
TEST_F(KitButtonLabelsTest, TheLowDeveloperButtonsHoldTheirLabelsInsideTheirFace) {
    launcher::StandIns::SelectEnvironment("dev");
    Screen::OnResized(1280, 720);
    const std::pair<const char*, const char*> BUTTONS[] = {{"UI/DevTools/PF_ControlPanelLayout", "ToggleButton"},
                                                           {"UI/Profiler/PF_WorldMemoryScreen", "top/sample"}};
    for (const auto& [path, name] : BUTTONS) {
        SCOPED_TRACE(path);
        const Ptr<SceneObject> source = Resources::LoadTemplate(path);
        ASSERT_TRUE(source);
        SceneObject& made = *source->Instantiate();
        RunFrames(2);
        const Ptr<SceneObject> button = made.Find(name);
        ASSERT_TRUE(button);
        const Ptr<SceneObject> label = button->Find("label");
        ASSERT_TRUE(label);
        const Ptr<Text> text = label->GetComponent<Text>();
        const Rect box = label->GetComponent<RectTransform>()->rect();
        ASSERT_TRUE(text);
        EXPECT_LE(text->layout().bounds().height, box.height + 1.f);
        EXPECT_GE(text->layout().size(), 28.f);
        made.DestroyNow();
    }
}

}  // namespace
}  // namespace game
