// The interface's own event system, which remembers what lay under the pointer.
#include "UiTest.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "game/ui/input/CustomEventSystem.h"

namespace game {
namespace {

// Puts the custom event system and its input module on one object, moves the pointer over two
// nested images and reads back the hits. The module must hand out the very list that the system
// holds, and moving the pointer off both images must empty it.
class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, TheLastRaycastTellsWhatLayUnderThePointerFrontMostFirst) {
    const Ptr<SceneObject> holder = SceneObject::Create("EventSystem");
    holder->AddComponent<CustomEventSystem>();
    const Ptr<CustomInputModule> module = holder->AddComponent<CustomInputModule>();
    const CustomEventSystem& system = *holder->GetComponent<CustomEventSystem>();
    ASSERT_EQ(&EventSystem::Current(), &system);

    // Both images cover the centre of the screen; the badge, a child of the card, is drawn over it
    // and so comes first.
    Show(R"({'rect': 'fill', 'children': {'card': {'rect': 300, 'components': {'Image': {}},
        'children': {'badge': {'rect': 100, 'components': {'Image': {}}}}}}})");
    const Vec2 centre = Screen::Size() / 2.f;
    Input::Inject(input::MouseMove{centre});
    RunFrames();
    std::vector<std::string> names;
    for (const PointerHit& hit : system.lastRaycastResults()) names.push_back(hit.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"badge", "card"}));
    // Addresses are compared: an equal copy would not do.
    EXPECT_EQ(&module->lastRaycastResults(), &system.lastRaycastResults());
    ASSERT_TRUE(module->lastPointerEventData());
    EXPECT_EQ(module->lastPointerEventData()->hit.object->name(), "badge");

    Input::Inject(input::MouseMove{{2.f, 2.f}});
    RunFrames();
    EXPECT_TRUE(system.lastRaycastResults().empty()) << "a raycast that hits nothing clears the last one";
}

}  // namespace
}  // namespace game
