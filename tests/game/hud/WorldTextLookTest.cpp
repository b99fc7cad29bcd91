// How the words said over the world are drawn: on whatever the world shows behind them.
#include "Contrast.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class WorldTextLookTest : public EngineTest {
protected:
    WorldTextLookTest() : EngineTest({.display = EngineOptions::Display::OffScreen, .width = 640, .height = 360}) {
        m_camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        m_camera->object().setTag("MainCamera");
        m_screen = Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
    }

    /// The words of a template's text, alone in the middle of the screen over a ground of that colour, large enough to
    /// count its pixels.
    Text& Show(std::string_view path, std::string_view words) {
        const Ref<SceneObject> made = Resources::LoadTemplate(path)->Instantiate(m_screen);
        Text& text = *made->GetComponentInChildren<Text>(true);
        text.transform().SetParent(&m_screen->transform());
        made->Destroy();
        RectTransform& rect = text.rectTransform();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.setAnchoredPosition(Vec2::zero);
        rect.setSizeDelta({2000.f, 1000.f});
        text.object().SetActive(true);
        text.setText(std::string(words));
        text.setFontSize(600.f);
        return text;
    }

    /// How far, in ems, the first run of pixels along the middle row that stands out from the ground by a ratio of 3
    /// reaches: on the left of an "I", its dark rim, from the ground to the letter's face.
    float Rim(const Text& text, Color ground) {
        m_camera->setBackgroundColor(ground);
        RunFrames(2);
        const auto picture = Screen::Capture();
        const float em = text.fontSize() * Canvas::Of(text.object())->scaleFactor();
        const int y = picture->height() / 2;
        int start = -1;
        for (int x = 0; x < picture->width(); ++x) {
            const bool standsOut = Contrast(Color(picture->GetPixel(x, y)), ground) >= 3.f;
            if (standsOut && start < 0) start = x;
            if (!standsOut && start >= 0) return static_cast<float>(x - start) / em;
        }
        return 0.f;
    }

    Ptr<Camera> m_camera;
    Ref<SceneObject> m_screen;
};

// A creature's last words and the score over a bright pink dragon in its hurt flash, or its pale horn as light as the
// letters: the letters keep a dark rim about them wider than a thin outline, which a glance reads apart from the hide.
TEST_F(WorldTextLookTest, WordsOverTheWorldKeepADarkRimAboutThemOnAGroundAsBrightOrAsPaleAsTheirLetters) {
    const Color flash = *Color::Parse("#F64AA5");
    const Color horn = *Color::Parse("#F4E6D2");
    for (const std::string_view path : {"UI/HUD/PF_KillFeedback", "UI/HUD/PF_ScoreFeedback"}) {
        const Text& text = Show(path, "I");
        for (const Color ground : {flash, horn})
            EXPECT_GE(Rim(text, ground), 0.11f) << path << " on " << ground.ToHex(false);
    }
}

}  // namespace
}  // namespace game
