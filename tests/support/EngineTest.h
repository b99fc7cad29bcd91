#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace engine {

/// Runs an undrawn engine on a simulated clock at 30 frames a second, with the baked content and a fresh user folder.
/// An error in the log fails the test, unless the test takes it.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    explicit EngineTest(EngineOptions options);
    ~EngineTest() override;

    void RunFrames(int count = 1);
    /// Of real time.
    void RunFor(double seconds);
    /// Says whether the condition came true within so many frames.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, int frames = 300);
    /// Quits, as closing the window would.
    void StopEngine() { m_engine.reset(); }
    /// Quits, and starts again on the same folders.
    void RestartEngine();

    /// Takes the logged errors that contain `text`, and says whether there was one.
    [[nodiscard]] bool TakeError(std::string_view text);

    /// A template from a node written as JSON, in which single quotes may stand for double ones.
    SceneObject& MakeTemplate(std::string json);
    /// A component on a new root object.
    template <class T>
    Ptr<T> Make(std::string name = "object") {
        return SceneObject::Create(std::move(name))->AddComponent<T>();
    }

    Engine& engine() { return *m_engine; }
    /// After each frame that the helpers above run, before the next.
    virtual void AfterFrame() {}
    /// An empty folder that is removed after the test.
    const std::filesystem::path& scratchFolder() const { return m_scratchFolder; }

private:
    void Frame();

    std::filesystem::path m_scratchFolder;
    std::mutex m_errorsMutex;
    std::vector<std::string> m_errors;
    int m_logListener = 0;
    std::optional<Engine> m_engine;
};

/// Parses JSON in which single quotes may stand for double ones.
Json TestJson(std::string text);

}  // namespace engine
