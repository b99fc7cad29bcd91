/*
 * Checks the menu camera's lock effect through its life: the mask camera and mask texture it makes
 * when enabled, drops when disabled and remakes when the picture changes size. The fixture takes
 * the effect from the main camera once the menu has started, and the cases act on that shared
 * component. The last case switches to a profile without the effect and expects a newly added
 * component to remove itself.
 */
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/StartedGameFixture.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/selection/LockEffectMenu.h"

namespace game {
namespace {

/// The menu camera's lock effect, on a device whose profile allows it.
class LockEffectTest : public StartedGameFixture {
protected:
    LockEffectTest() {
        WaitForMenu();
        RunFor(0.5);
        // A plain pointer that does not own the component; it stays null if the camera has none,
        // which the cases assert first.
        m_effect = Camera::Main()->GetComponent<LockEffectMenu>().get();
    }

    LockEffectMenu* m_effect = nullptr;
};

TEST_F(LockEffectTest, EachEnableMakesAFreshMaskAndADisableLetsTheOldOnesGo) {
    ASSERT_TRUE(FeatureSettingsManager::IsLockEffectEnabled());
    ASSERT_TRUE(m_effect);
    ASSERT_TRUE(m_effect->maskCamera() && m_effect->mask());
    EXPECT_FALSE(m_effect->maskCamera()->enabled());
    EXPECT_EQ(m_effect->maskCamera()->object().name(), LockEffectMenu::MASK_CAMERA_NAME);

    for (int round = 0; round < 3; ++round) {
        // Neither handle keeps its target alive: the Ref turns false once the camera is destroyed,
        // and the weak pointer expires once the last owner of the mask lets go.
        const Ref<Camera> camera = m_effect->maskCamera().get();
        const std::weak_ptr<RenderTexture> mask = m_effect->mask();
        m_effect->setEnabled(false);
        RunFor(0.1);
        EXPECT_FALSE(camera);
        EXPECT_TRUE(mask.expired());
        m_effect->setEnabled(true);
        ASSERT_TRUE(m_effect->maskCamera());
        EXPECT_NE(m_effect->maskCamera().get(), camera.get());
        EXPECT_NE(m_effect->mask(), nullptr);
    }
}

TEST_F(LockEffectTest, TheMaskIsRemadeAtTheSizeOfThePictureWhenTheScreenChangesShape) {
    ASSERT_TRUE(m_effect && m_effect->mask());
    const Camera& camera = *Camera::Main();
    // Narrower, wider, and taller only.
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1680, 720}, std::pair{1680, 1050}}) {
        SCOPED_TRACE(width);
        const std::shared_ptr<RenderTexture> before = m_effect->mask();
        Screen::SetSize(width, height);
        // Gives the effect time to notice the new size; two more frames below show that it does
        // not remake the mask every frame.
        RunFrames(2);
        const std::shared_ptr<RenderTexture> mask = m_effect->mask();
        ASSERT_TRUE(mask);
        EXPECT_NE(mask, before);
        RunFrames(2);
        EXPECT_EQ(m_effect->mask(), mask) << "kept while the size holds";
        EXPECT_EQ(mask->width(), camera.pixelWidth());
        EXPECT_EQ(mask->height(), camera.pixelHeight());
        EXPECT_EQ(m_effect->maskCamera()->targetTexture(), mask) << "the mask camera draws into the new one";
    }
}

TEST_F(LockEffectTest, AProfileWithoutTheEffectTakesItOff) {
    FeatureSettingsManager::SetUserProfileName("mid");
    FeatureSettingsManager::instance()->RecalculateAndApplyProfile();
    ASSERT_FALSE(FeatureSettingsManager::IsLockEffectEnabled());
    const Ptr<Camera> camera = Make<Camera>();
    camera->setEnabled(false);
    // Held by a Ref, so that the component's removal can be seen as the handle turning false.
    const Ref<LockEffectMenu> effect = camera->object().AddComponent<LockEffectMenu>().get();
    RunFor(0.1);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace game
