#pragma once

#include "engine/base/Files.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/fx/camera/GameCamera.h"
#include "support/EngineTest.h"

namespace game {

/// An engine test that can lay files of its own over the baked content.
class ContentFixture : public EngineTest {
protected:
    using EngineTest::EngineTest;

    /// `file` is a resource path with its extension.
    void Package(const std::string& file, std::string_view bytes) {
        const Files::Path folder = scratchFolder() / std::to_string(++m_packages);
        ASSERT_TRUE(Files::Write(folder / file, bytes));
        Resources::UnloadUnused();
        Resources::Mount(folder);
    }

    /// In `json`, single quotes may stand for double ones.
    void PackageTemplate(const std::string& path, std::string json) {
        Package(path + ".template", TestJson(std::move(json)).ToString());
    }

    /// The game camera of a run on a screen of 1280 by 720 pixels, looking along z from where `look` puts it.
    struct GameEye {
        GameCamera& camera;

        /// Moves it, and brings what it sees and what it leaves behind up to date at once.
        void look(Vec3 at) const {
            camera.transform().setPosition(at);
            camera.UpdatePixelData();
            camera.UpdateBounds();
        }
    };
    GameEye MakeGameEye(Vec3 at) {
        SceneObject& eye = *MakeTemplate("{'components': {'Camera': {'fieldOfView': 30}, 'GameCamera': {}}}")
                                .Instantiate(at, Quat::identity);
        eye.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
        const GameEye made{*eye.GetComponent<GameCamera>()};
        made.look(at);
        return made;
    }

private:
    int m_packages = 0;
};

}  // namespace game
