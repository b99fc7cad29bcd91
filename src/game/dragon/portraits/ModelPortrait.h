#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

/// A menu model drawn as a picture: in its idle pose, three-quarters to the viewer, on a clear ground, filling a
/// square.
namespace ModelPortrait {

/// The side of a portrait, in pixels.
constexpr int SIZE = 256;
/// Far below any level and any menu, where no other camera reaches: models to be drawn are placed here.
constexpr Vec3 STUDIO{0.f, -20000.f, 0.f};

/// Poses the model, which stands at the studio, and draws it; none when it draws nothing or nothing can be drawn.
std::shared_ptr<Sprite> Draw(SceneObject& model);

/// Lets go of the picture that the portraits are drawn into.
void Clear();

/// Portraits by a key, each drawn the first time that it is asked for and kept for the rest of the session. Patient
/// callers, which ask again in later frames, are given at most one new portrait a frame between them, so that a list
/// of them fills in over a few frames rather than stalling one.
class Gallery {
public:
    using Source = std::function<Ptr<SceneObject>()>;
    using OnDevice = std::function<bool()>;
    using Dress = std::function<void(SceneObject&)>;

    /// The portrait kept under the key, or else the one drawn from the model that `source` gives, after `dress` has
    /// readied a copy of it at the studio; none while nothing is drawn or the model is not there yet. A model that
    /// `onDevice` says is here and yet does not load is not tried again.
    std::shared_ptr<Sprite> Of(const std::string& key, bool patient, const Source& source, const OnDevice& onDevice,
                               const Dress& dress = {});
    bool Holds(const std::string& key) const { return m_portraits.contains(key); }
    /// How many portraits have been drawn.
    int drawn() const { return m_drawn; }
    /// Forgets every portrait, as a new session would.
    void Clear();

private:
    std::unordered_map<std::string, std::shared_ptr<Sprite>> m_portraits;
    int m_drawn = 0;
    /// The last frame in which a patient caller was given a new portrait.
    int64_t m_patientFrame = -1;
};

}  // namespace ModelPortrait

}  // namespace game
