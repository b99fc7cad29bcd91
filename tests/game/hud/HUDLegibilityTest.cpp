#include "Contrast.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/hud/root/GameHUD.h"

namespace game {
namespace {

class HUDLegibilityTest : public StartedGameFixture {};

/// What an image draws at the middle of its sprite: the sprite's pixel there, tinted by the image's colour.
Color MiddleOf(const Image& image) {
    const std::shared_ptr<Sprite>& sprite = image.shownSprite();
    if (!sprite) return image.color();
    const Rect& rect = sprite->rect();
    const Color pixel = sprite->texture()->GetPixel(static_cast<int>(rect.x + rect.width * 0.5f),
                                                    static_cast<int>(rect.y + rect.height * 0.5f));
    return pixel * image.color();
}

/// The object at that path from the descendant of the HUD that its first step names, made from a template or not.
Ptr<SceneObject> Under(const SceneObject& hud, std::string_view path) {
    const size_t slash = path.find('/');
    Ptr<SceneObject> first = hud.FindDescendant(path.substr(0, slash));
    if (!first) first = hud.FindDescendant(std::string(path.substr(0, slash)) + "(Clone)");
    if (!first || slash == std::string_view::npos) return first;
    return first->Find(path.substr(slash + 1));
}

TEST_F(HUDLegibilityTest, TheRunsPillsAreSolidSoThatNothingOfTheWorldShowsThroughTheirNumbers) {
    StartRun();
    const SceneObject& hud = InstanceManager::gameHUD()->object();
    for (const std::string_view path : {"Score/back", "Coins/back", "Pc/back", "CNTopScore/back"}) {
        const Ptr<SceneObject> back = Under(hud, path);
        ASSERT_TRUE(back) << path;
        const Ptr<Image> image = back->GetComponent<Image>();
        ASSERT_TRUE(image) << path;
        EXPECT_GE(MiddleOf(*image).a, 0.99f) << path << " lets the world through";
    }
}

// A label must read at a glance in a chase: its letters stand out from the bar behind them as strongly as print on
// paper does (a ratio of 7), also where the mega fury's place is greyed while its bar is hidden.
TEST_F(HUDLegibilityTest, TheBarsLabelsStandOutFromTheirBarsAlsoOnTheGreyedPlaceOfTheMegaFury) {
    StartRun();
    const SceneObject& hud = InstanceManager::gameHUD()->object();
    const std::pair<std::string_view, std::string_view> labels[] = {
        {"FuryBar/Title", "FuryBar/Background"},
        {"SuperFuryBar/Title", "SuperFuryBar/Background"},
        {"SuperFurySlot/title", "SuperFurySlot/back"},
    };
    for (const auto& [label, back] : labels) {
        const Ptr<SceneObject> text = Under(hud, label);
        const Ptr<SceneObject> behind = Under(hud, back);
        ASSERT_TRUE(text && behind) << label;
        const Ptr<Text> words = text->GetComponent<Text>();
        const Ptr<Image> image = behind->GetComponent<Image>();
        ASSERT_TRUE(words && image) << label;
        EXPECT_GE(Contrast(words->color(), MiddleOf(*image)), 7.f) << label << " hardly stands out from " << back;
    }
}

}  // namespace
}  // namespace game
