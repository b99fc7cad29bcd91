// The forced drawing order of models and interface graphics shown in menus.
#include <gmock/gmock.h>

#include "engine/render/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/fx/rendering/FastLineRenderer.h"
#include "game/fx/rendering/RenderQueueSetter.h"
#include "game/ui/UiTest.h"

namespace game {
namespace {

using RenderQueueTest = UiTest;

// Automatic application is switched off, so the queues change only through the Apply calls below.
// The three kinds of target are a renderer, a graphic, and a transform whose descendants are
// handled together.
TEST_F(RenderQueueTest, EachTargetTakesItsOwnQueueUnlessAnOverrideOfZeroOrMoreIsGiven) {
    SceneObject& setter = Show(R"({'rect': {}, 'components': {'RenderQueueSetter': {'applyOnStart': false,
        'targets': [{'renderer': 'model', 'newRenderQueue': 2100}],
        'uiTargets': [{'target': 'picture', 'newRenderQueue': 3100}],
        'transformTargets': [{'target': 'group', 'newRenderQueue': 2500, 'graphics': false}]}},
        'children': {'model': {'components': {'MeshRenderer': {'shape': 'Cube', 'materials': ['World/Water']}}},
            'picture': {'rect': {}, 'components': {'Image': {}}},
            'group': {'rect': {}, 'children': {
                'inner': {'components': {'MeshRenderer': {'shape': 'Cube', 'materials': ['World/Cloud']}}},
                'icon': {'rect': {}, 'components': {'Image': {}}}}}}})");
    // Reads the queue from the renderer if there is one, otherwise from the graphic. A graphic
    // without a material of its own gives -1, which keeps it apart from the queue 0 tested below.
    const auto queueOf = [&](std::string_view path) {
        const SceneObject& object = *setter.FindDescendant(path);
        if (const Ptr<Renderer> renderer = object.GetComponent<Renderer>()) return renderer->material()->renderQueue();
        const Ptr<Graphic> graphic = object.GetComponent<Graphic>();
        return graphic->material() ? graphic->material()->renderQueue() : -1;
    };
    // Noted before anything is applied, to show later that the picture got its queue through a
    // material of its own and the shared interface material was left alone.
    const int shared = Resources::Load<Material>("UI/Default")->renderQueue();
    const RenderQueueSetter& queues = *setter.GetComponent<RenderQueueSetter>();

    // A negative value counts as no override, so each entry uses its own newRenderQueue.
    queues.Apply(-5);
    EXPECT_EQ(queueOf("model"), 2100);
    EXPECT_EQ(queueOf("picture"), 3100);
    EXPECT_EQ(queueOf("inner"), 2500);
    EXPECT_EQ(queueOf("icon"), -1);  // the group's graphics are left out
    EXPECT_EQ(Resources::Load<Material>("UI/Default")->renderQueue(), shared);

    // Zero is the lowest value that counts as an override, and it replaces 2100, 3100 and 2500
    // alike.
    queues.Apply(0);
    for (const std::string_view path : {"model", "picture", "inner"}) EXPECT_EQ(queueOf(path), 0) << path;

    // Texts keep their own order; the other graphics under a transform take the queue.
    SceneObject& label = Show(
        "{'rect': {}, 'children': {'text': {'rect': {}, 'components': {'Text': {}}}, "
        "'image': {'rect': {}, 'components': {'Image': {}}}}}");
    const Ptr<Text> text = label.FindDescendant("text")->GetComponent<Text>();
    const std::shared_ptr<Material> textMaterial = text->material();
    RenderQueueSetter::Apply(label.transform(), 1234, false, true);
    // Compares the material itself and not just its queue, so giving the text a copy would fail as
    // well.
    EXPECT_EQ(text->material(), textMaterial);
    EXPECT_EQ(label.FindDescendant("image")->GetComponent<Image>()->material()->renderQueue(), 1234);
}

TEST_F(RenderQueueTest, EntriesWithNoTargetAndLinesShortOfSegmentsArePassedOverAndNamedAsFaults) {
    SceneObject& setter = Show(R"({'rect': {}, 'components': {'RenderQueueSetter': {'applyOnStart': false,
        'targets': [{'newRenderQueue': 2100}, {'renderer': 'model', 'newRenderQueue': 2200}],
        'uiTargets': [{'newRenderQueue': 3100}], 'transformTargets': [{'newRenderQueue': 2500}]}},
        'children': {'model': {'components': {'MeshRenderer': {'shape': 'Cube', 'materials': ['World/Water']}}}}})");
    const RenderQueueSetter& queues = *setter.GetComponent<RenderQueueSetter>();
    queues.Apply();
    // The empty entry stands first in the list, so a queue of 2200 shows that the work went on
    // past it.
    EXPECT_EQ(setter.FindDescendant("model")->GetComponent<Renderer>()->material()->renderQueue(), 2200);
    // One problem for each entry without a target, one in each of the three lists; the entry for
    // the model adds none.
    EXPECT_EQ(queues.FindProblems().size(), 3u);

    // Three points make two spans; the second has no segment to show it, and the first segment still follows.
    SceneObject& line = Show(R"({'components': {'FastLineRenderer': {'points': [[0, 0, 0], [0, 0, 2], [0, 3, 2]],
        'size': 0.5, '3dSegments': ['first']}}, 'children': {'first': {}}})");
    FastLineRenderer& web = *line.GetComponent<FastLineRenderer>();
    // Moving the middle point stretches the first span from 2 to 4. The segment's z scale is the
    // length of its span, so 4 is expected after UpdateSegments.
    web.SetPoint(1, {0, 0, 4});
    web.UpdateSegments();
    EXPECT_FLOAT_EQ(line.FindDescendant("first")->transform().localScale().z, 4.f);
    EXPECT_THAT(web.FindProblems(), testing::ElementsAre(testing::HasSubstr("only 1 segments")));
    SceneObject& whole = Show(R"({'components': {'FastLineRenderer': {'points': [[0, 0, 0], [0, 0, 2]],
        '3dSegments': ['first']}}, 'children': {'first': {}}})");
    // Two points make one span and there is one segment for it, so nothing is reported.
    EXPECT_THAT(whole.GetComponent<FastLineRenderer>()->FindProblems(), testing::IsEmpty());
    // A segment that names nothing is passed over, and the next still follows its span.
    SceneObject& gap = Show(R"({'components': {'FastLineRenderer': {'points': [[0, 0, 0], [0, 0, 2], [0, 0, 5]],
        '3dSegments': [null, 'second']}}, 'children': {'second': {}}})");
    FastLineRenderer& torn = *gap.GetComponent<FastLineRenderer>();
    torn.UpdateSegments();
    // Segments belong to spans by their index. The second span runs from 2 to 5, hence 3; if the
    // null entry were dropped from the list, this segment would get the first span's length of 2.
    EXPECT_FLOAT_EQ(gap.FindDescendant("second")->transform().localScale().z, 3.f);
    EXPECT_THAT(torn.FindProblems(), testing::ElementsAre(testing::HasSubstr("segment 0 names no object")));
    // A setter with no entries at all is not a fault.
    EXPECT_THAT(Show("{'components': {'RenderQueueSetter': {}}}").GetComponent<RenderQueueSetter>()->FindProblems(),
                testing::IsEmpty());
}

}  // namespace
}  // namespace game
