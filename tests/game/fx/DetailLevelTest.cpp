// The world's shaders at the levels of detail that the graphics quality chooses, and under the baked light.
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/view/Lighting.h"
#include "engine/resources/Resources.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/constants/Materials.h"
#include "support/DrawnTest.h"

namespace game {
namespace {

using Features = FeatureSettingsManager;

enum class Detail { Low, Mid, High };

/// A camera a little above the level's plane, looking at its origin, with the sun low on the left.
class DetailLevelTest : public EngineTest {
protected:
    DetailLevelTest() : EngineTest({.display = EngineOptions::Display::OffScreen, .width = 96, .height = 96}) {
        const Ptr<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->object().setTag("MainCamera");
        camera->setBackgroundColor(Color::black);
        camera->setFieldOfView(40.f);
        camera->transform().setPosition({0.f, 1.2f, -12.f});
        camera->transform().setEuler({16.f, 0.f, 0.f});
        m_sun = SceneObject::Create("Sun")->AddComponent<Light>();
        m_sun->setColor(Color(0.6f, 0.55f, 0.45f));
        m_sun->setIntensity(1.f);
        m_sun->transform().setEuler({30.f, 60.f, 0.f});
        Lighting::Current() = {.ambient = Color(0.3f, 0.3f, 0.35f)};
        // The water's ripples and glints stand still, so that one level's picture is the same frame after frame.
        Time::setScale(0.f);
    }

    ~DetailLevelTest() override {
        Time::setScale(1.f);
        for (const std::string_view key :
             {Features::SHADERS_KEY_LOW, Features::SHADERS_KEY_MID, Features::SHADERS_KEY_HIGH,
              GameConstants::Materials::Keyword::FORCE_LIGHTMAP})
            Shader::SetGlobalKeyword(key, false);
    }

    /// A shape in a material of the shipped content, in the middle of the view.
    SceneObject& Show(std::string_view material, MeshShape shape, Vec3 scale, Vec3 at = Vec3::zero) {
        const Ptr<MeshRenderer> renderer = SceneObject::Create("Shape")->AddComponent<MeshRenderer>();
        renderer->setMesh(Mesh::Of(shape));
        renderer->setSharedMaterial(Resources::Load<Material>(std::string(material)));
        renderer->transform().SetLocal(at, Quat::identity, scale);
        return renderer->object();
    }

    /// The picture at that level, as the quality settings switch their keywords.
    std::shared_ptr<Texture> Drawn(Detail detail) {
        Shader::SetGlobalKeyword(Features::SHADERS_KEY_LOW, detail == Detail::Low);
        Shader::SetGlobalKeyword(Features::SHADERS_KEY_MID, detail == Detail::Mid);
        Shader::SetGlobalKeyword(Features::SHADERS_KEY_HIGH, detail == Detail::High);
        RunFrames(1);
        return Screen::Capture();
    }

    /// How many pixels of two pictures differ by more than a step of colour.
    static int Differing(const Texture& a, const Texture& b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const Color32 p = a.GetPixel(x, y);
                const Color32 q = b.GetPixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 3) ++count;
            }
        }
        return count;
    }

    Ptr<Light> m_sun;
};

TEST_F(DetailLevelTest, LowDetailDrawsTheWorldPlainerAndHighDetailShowsMoreThanTheMiddleLevel) {
    struct Case {
        std::string_view material;
        MeshShape shape;
        Vec3 scale, at;
        bool lowDiffers, highDiffers;
    };
    // The ground's work is all in its vertices, which low detail cannot spare; high detail adds its grain. A creature
    // and the dragon lose their light's steps and their rims to the vertices and gain a gloss or the ground's light;
    // the water loses its glints and its foam's second ripple and gains its bands of light.
    const Case cases[] = {
        {"World/Ground", MeshShape::Sphere, Vec3::one * 5.f, Vec3::zero, false, true},
        {"World/Creature", MeshShape::Sphere, Vec3::one * 5.f, Vec3::zero, true, true},
        {"Dragons/dragon_empty_body", MeshShape::Sphere, Vec3::one * 5.f, Vec3::zero, true, true},
        // Its origin, at the middle of the box, is where it takes its surface to be.
        {"World/Water", MeshShape::Cube, {24.f, 4.f, 6.f}, {0.f, -2.f, 0.f}, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.material);
        SceneObject& shape = Show(test.material, test.shape, test.scale, test.at);
        const std::shared_ptr<Texture> low = Drawn(Detail::Low);
        const std::shared_ptr<Texture> mid = Drawn(Detail::Mid);
        const std::shared_ptr<Texture> high = Drawn(Detail::High);
        // Each level is drawn as it was asked for, whatever came before it.
        EXPECT_EQ(Differing(*mid, *Drawn(Detail::Mid)), 0);
        if (test.lowDiffers) {
            EXPECT_GT(Differing(*low, *mid), 40);
        } else {
            EXPECT_EQ(Differing(*low, *mid), 0);
        }
        if (test.highDiffers) {
            EXPECT_GT(Differing(*high, *mid), 40);
        } else {
            EXPECT_EQ(Differing(*high, *mid), 0);
        }
        shape.DestroyNow();
    }
}

TEST_F(DetailLevelTest, TheSkyLeavesOutTheSunsHaloAtLowDetail) {
    const std::shared_ptr<Material> sky = Lighting::Current().sky = Resources::Load<Material>("World/DaySky");
    const std::shared_ptr<Texture> low = Drawn(Detail::Low);
    EXPECT_GT(Differing(*low, *Drawn(Detail::Mid)), 40);
    EXPECT_EQ(Differing(*Drawn(Detail::High), *Drawn(Detail::Mid)), 0);

    // With the sun in view and moved a little way across it, the low sky changes where its disc was and is, and the
    // others all about it too, where the halo was and is.
    const Vec4 shipped = sky->GetVector("_SunPos");
    const auto moved = [&](Detail detail) {
        sky->SetVector("_SunPos", Vec4(-0.05f, -0.2f, 1.f, 0.f));
        const std::shared_ptr<Texture> before = Drawn(detail);
        sky->SetVector("_SunPos", Vec4(0.05f, -0.2f, 1.f, 0.f));
        return Differing(*before, *Drawn(detail));
    };
    const int lowMoved = moved(Detail::Low);
    const int midMoved = moved(Detail::Mid);
    sky->SetVector("_SunPos", shipped);
    EXPECT_GT(lowMoved, 0) << "the disc is in view";
    EXPECT_GT(midMoved, 4 * lowMoved);
}

// Low detail works the blue out at the vertices of the sky's rows: looking along the horizon, from the ground's pale
// blue through the cream to the sky's blue, it stays within a few steps of the blue worked out at each pixel.
TEST_F(DetailLevelTest, TheLowSkyKeepsItsBandsAtTheHorizon) {
    Lighting::Current().sky = Resources::Load<Material>("World/DaySky");
    Camera::Main()->transform().setEuler({0.f, 60.f, 0.f});  // away from the sun
    const std::shared_ptr<Texture> low = Drawn(Detail::Low);
    const std::shared_ptr<Texture> mid = Drawn(Detail::Mid);
    int worst = 0;
    for (int y = 0; y < low->height(); ++y) {
        const Color32 p = low->GetPixel(48, y);
        const Color32 q = mid->GetPixel(48, y);
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    EXPECT_LE(worst, 14);
    EXPECT_GT(std::abs(low->GetPixel(48, 95).b - low->GetPixel(48, 48).b), 20) << "the sky has its bands";
}

TEST_F(DetailLevelTest, OnlyTheLowSkyIsCutIntoRows) {
    // The low sky works out its blue at the vertices of its rows; the others shade each pixel, and rows would only
    // add edges through the tiles of a processor that draws.
    Lighting::Current().sky = Resources::Load<Material>("World/DaySky");
    for (const auto& [detail, triangles] : {std::pair{Detail::Low, 48}, {Detail::Mid, 2}, {Detail::High, 2}}) {
        Drawn(detail);
        EXPECT_EQ(Graphics::Statistics().triangles, triangles) << static_cast<int>(detail);
    }
}

TEST_F(DetailLevelTest, UnderTheBakedLightTheSunShadesNothing) {
    Show("World/Ground", MeshShape::Sphere, Vec3::one * 5.f);
    const std::shared_ptr<Texture> before = Drawn(Detail::Mid);
    m_sun->transform().setEuler({30.f, -60.f, 0.f});
    EXPECT_GT(Differing(*before, *Drawn(Detail::Mid)), 100) << "the sun's light has moved across the ground";

    Shader::SetGlobalKeyword(GameConstants::Materials::Keyword::FORCE_LIGHTMAP, true);
    const std::shared_ptr<Texture> baked = Drawn(Detail::Mid);
    m_sun->transform().setEuler({30.f, 60.f, 0.f});
    EXPECT_EQ(Differing(*baked, *Drawn(Detail::Mid)), 0);
}

}  // namespace
}  // namespace game
