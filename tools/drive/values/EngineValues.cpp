// What a script can read of the engine and its scenes.

#include "drive/Driver.h"
#include "engine/base/Culture.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"

namespace drive {
namespace {

Json ToJson(Vec3 v) {
    return Json::Object({{"x", v.x}, {"y", v.y}, {"z", v.z}});
}

Json SceneNames() {
    Json names = Json::Array();
    for (const Scene* scene : Scenes::Loaded()) names.Add(scene->name());
    return names;
}

// `FindObjects` can also return inactive objects, which are left out here. A path that matches
// nothing counts as 0 and does not fail.
Json CountActive(const std::string& path) {
    return std::ranges::count_if(FindObjects(path), &SceneObject::activeInHierarchy);
}

/// The active ones whose origin the main camera sees: in front of it and inside its picture.
Json CountInView(const std::string& path) {
    const Ptr<Camera> camera = Camera::Main();
    // Fails instead of giving 0, which would read as nothing being in view.
    if (!camera) Fail("there is no camera");
    return std::ranges::count_if(FindObjects(path), [&](const SceneObject* object) {
        if (!object->activeInHierarchy()) return false;
        const Vec3 point = camera->WorldToViewportPoint(object->transform().position());
        // The viewport runs from 0 to 1 each way, edges included, and z is the depth before the
        // camera. A point behind it can still land within 0 to 1, so z is tested too: (0.5, 0.5,
        // -3) is not counted, nor is (1.2, 0.5, 4), which lies off to the right.
        return point.z > 0.f && point.x >= 0.f && point.x <= 1.f && point.y >= 0.f && point.y <= 1.f;
    });
}

// Objects of a class derived from the named one count as well, through `IsA`. A name that is no
// class fails, so a misspelling is not taken for a count of 0.
Json CountComponents(const std::string& className) {
    const Class* type = Class::Find(className);
    if (!type) Fail("there is no class {}", className);
    return std::ranges::count_if(Scenes::FindComponents<Component>(),
                                 [type](const Component* component) { return component->objectClass().IsA(*type); });
}

/// A key holds one kind of value; reading it as any other gives the fallback.
Json ReadPreference(const std::string& key) {
    // A missing key has to leave here as none, or it would fall through to the string read at the
    // end.
    if (!Preferences::Has(key)) return {};
    // Reads twice with different fallbacks: the results agree only if a stored int answered. A
    // stored 7 gives 7 and 7, while a stored 2.5 gives 0 and 1 here, then 2.5 twice as a float.
    // What is neither is read as a string.
    if (Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1)) return Preferences::GetInt(key);
    if (Preferences::GetFloat(key, 0) == Preferences::GetFloat(key, 1)) return Preferences::GetFloat(key);
    return Preferences::GetString(key);
}

}  // namespace

DRIVE_VALUE("scene", Scenes::active().name())
DRIVE_VALUE("scenes", SceneNames())
DRIVE_VALUE("frame", Time::FrameCount())
DRIVE_VALUE("time", Time::Now())
DRIVE_VALUE("time.real", Time::Real())
DRIVE_VALUE("time.scale", Time::scale())
DRIVE_VALUE("clock", DateTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ss"))
DRIVE_VALUE("clock.local", DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"))
DRIVE_VALUE("culture", Culture::System().name)
DRIVE_VALUE("quit", Engine::quitRequested())
DRIVE_VALUE("link", Device::LastLink())

DRIVE_VALUE("camera.position", [] {
    // Without a camera this is none, where `inView` fails. The lambda is called on the spot, as
    // `DRIVE_VALUE` is given a value and `DRIVE_QUERY` a function.
    const Ptr<Camera> camera = Camera::Main();
    return camera ? ToJson(camera->transform().position()) : Json();
}())

DRIVE_QUERY("exists", [](const std::string& path) { return !FindObjects(path).empty(); })
DRIVE_QUERY("active", [](const std::string& path) { return FindActiveObject(path) != nullptr; })
DRIVE_QUERY("count", CountActive)
DRIVE_QUERY("inView", CountInView)
DRIVE_QUERY("components", CountComponents)
DRIVE_QUERY("position", [](const std::string& path) { return ToJson(FindObject(path).transform().position()); })
DRIVE_QUERY("angles", [](const std::string& path) { return ToJson(FindObject(path).transform().rotation().euler()); })
DRIVE_QUERY("scale", [](const std::string& path) { return ToJson(FindObject(path).transform().localScale()); })
DRIVE_QUERY("field", [](const std::string& path) { return FindField(path).Save(); })
DRIVE_QUERY("preference", ReadPreference)

}  // namespace drive
