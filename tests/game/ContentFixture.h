#pragma once

#include "engine/base/Files.h"
#include "engine/resources/Resources.h"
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

private:
    int m_packages = 0;
};

}  // namespace game
