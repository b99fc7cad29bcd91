#pragma once

namespace engine {

class Camera;
class Renderer;

/// Works out what cameras see, drawn or not.
class Visibility {
public:
    /// The renderers in the camera's view, but for the embedded ones. Good until the next call.
    static std::span<Renderer* const> SeenBy(const Camera& camera);
    /// Sets `Renderer::visible`, and calls the hooks of the objects where it has changed.
    static void Update();
};

}  // namespace engine
