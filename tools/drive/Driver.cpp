/*
 * Steps the program until a time or a condition is reached, and looks up scene objects and their
 * fields by written paths. The lookups build on `FindObjects`, which puts active objects first,
 * and `FindObject` and `FindActiveObject` rely on that order.
 */
#include "drive/Driver.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/scene/Scenes.h"

namespace drive {
namespace {

/// Tells when a duration that starts now is over.
class Deadline {
public:
    explicit Deadline(Duration duration)
        : m_frame(Time::FrameCount() + duration.frames), m_time(Time::Real() + duration.seconds) {}

    // Both the frames and the seconds must be over, so a duration with 0 for one lasts as long as
    // the other.
    bool passed() const { return Time::FrameCount() >= m_frame && Time::Real() >= m_time - ROUNDING; }

private:
    static constexpr double ROUNDING = 1e-6;

    int64_t m_frame;
    double m_time;
};

// "Coin" fits "Coin" and "Coin(Clone)" but not "Coin2".
bool IsNamed(const SceneObject& object, std::string_view name) {
    const std::string_view own = object.name();
    return own.starts_with(name) && (own.size() == name.size() || own.substr(name.size()) == "(Clone)");
}

// Ancestors may be skipped: "Menu/Button" fits a Button in a Panel in a Menu. Taking the nearest
// fitting ancestor leaves the most for the names before it, so one walk up is enough.
bool Matches(const SceneObject& object, std::span<const std::string> names) {
    if (!IsNamed(object, names.back())) return false;
    size_t unmatched = names.size() - 1;
    for (const SceneObject* above = object.parent(); above && unmatched > 0; above = above->parent()) {
        if (IsNamed(*above, names[unmatched - 1])) --unmatched;
    }
    return unmatched == 0;
}

}  // namespace

void Driver::Run(Duration duration) {
    Run(duration, [] {});
}

void Driver::Run(Duration duration, const std::function<void()>& eachFrame) {
    for (const Deadline deadline(duration); !deadline.passed(); Step()) eachFrame();
}

// The condition is tested before the deadline, so it is asked at least once even with no time, and
// counts if it comes true just as time runs out.
bool Driver::RunUntil(const std::function<bool()>& condition, Duration timeout) {
    for (const Deadline deadline(timeout); !condition(); Step()) {
        if (deadline.passed()) return false;
    }
    return true;
}

std::vector<SceneObject*> FindObjects(std::string_view path) {
    const std::vector<std::string> names = Strings::Split(path, '/');
    std::vector<SceneObject*> found;
    Scenes::Walk(true, [&](SceneObject& object) {
        if (Matches(object, names)) found.push_back(&object);
        return false;
    });
    std::ranges::stable_partition(found, &SceneObject::activeInHierarchy);
    return found;
}

SceneObject& FindObject(std::string_view path) {
    const std::vector<SceneObject*> found = FindObjects(path);
    if (found.empty()) Fail("there is no object \"{}\"", path);
    return *found.front();
}

SceneObject* FindActiveObject(std::string_view path) {
    const std::vector<SceneObject*> found = FindObjects(path);
    return !found.empty() && found.front()->activeInHierarchy() ? found.front() : nullptr;
}

Value FindField(std::string_view path) {
    // "Hud/Score:Label.font.size" splits into Hud/Score, Label and font.size. Without a colon, the
    // search for the dot starts at npos and finds nothing, so one check covers both.
    const size_t colon = path.rfind(':');
    const size_t dot = path.find('.', colon);
    if (dot == path.npos) Fail("\"{}\" is not of the form object:Class.field", path);
    const std::string_view className = path.substr(colon + 1, dot - colon - 1);

    const SceneObject& object = FindObject(path.substr(0, colon));
    const Class* type = Class::Find(className);
    Component* component = type ? object.GetComponent(*type) : nullptr;
    if (!component) Fail("{} has no {}", object.Path(), className);
    const Value field = FindValue(component->described(), path.substr(dot + 1));
    if (!field) Fail("{} has no field {}", className, path.substr(dot + 1));
    return field;
}

}  // namespace drive
