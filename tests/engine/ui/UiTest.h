/*
 * Gives the UI tests a canvas, ways to put objects on it, and gestures that go through the real
 * input queue. Show builds an object from a template and lets a frame lay it out; Send and the
 * helpers built on it inject reports and run frames until they are used up; OnScreen reads the
 * result.
 */
#pragma once

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/Raycaster.h"
#include "support/EngineTest.h"

namespace engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("[{}, {}, {}, {}]", rect.x, rect.y, rect.width, rect.height);
}

/// An unscaled overlay canvas on a screen of 1000 by 800, so that a unit is a pixel.
class UiTest : public EngineTest {
protected:
    UiTest() {
        Screen::SetSize(1000, 800);
        m_canvas = MakeTemplate("{'rect': 'fill', 'components': {'Canvas': {}, 'CanvasRaycaster': {}}}").Instantiate();
    }

    Canvas& canvas() { return *m_canvas->GetComponent<Canvas>(); }

    /// Puts a node on the canvas and runs a frame.
    SceneObject& Show(const std::string& node) {
        SceneObject& object = *MakeTemplate(node).Instantiate(m_canvas);
        RunFrames();
        return object;
    }

    // The name must exist below the canvas, as the result is used without a check.
    SceneObject& Named(std::string_view name) { return *m_canvas->FindDescendant(name); }
    template <class T>
    T& Get(std::string_view name) {
        return *Named(name).GetComponent<T>();
    }
    Vec2 CenterOf(std::string_view name) { return Get<RectTransform>(name).screenCenter(); }

    /// To a hundredth of a pixel.
    static Rect OnScreen(const SceneObject& object) {
        // Corners 0 and 2 are the lower left and the upper right. Rounding lets tests compare with
        // ==, so that 139.9999 counts as 140.
        const auto corners = RectTransform::Of(object)->WorldCorners();
        const auto tidy = [](Vec3 corner) {
            return Vec2(std::round(corner.x * 100.f), std::round(corner.y * 100.f)) / 100.f;
        };
        return Rect::FromMinMax(tidy(corners[0]), tidy(corners[2]));
    }

    void Send(std::initializer_list<input::Report> reports) {
        for (const input::Report& report : reports) Input::Inject(report);
        // One frame may not use up the whole queue, so this goes on until it is empty, and runs at
        // least once.
        do RunFrames();
        while (Input::hasQueuedReports());
    }
    void PressAt(Vec2 point) { Send({input::MouseMove{point}, input::MouseChange{}}); }
    void MoveTo(Vec2 point) { Send({input::MouseMove{point}}); }
    void Release() { Send({input::MouseChange{.down = false}}); }
    void Click(Vec2 point) {
        PressAt(point);
        Release();
    }
    void Click(std::string_view name) { Click(CenterOf(name)); }
    void Stroke(Key key) { Send({input::KeyChange{key}, input::KeyChange{key, false}}); }

private:
    Ref<SceneObject> m_canvas;
};

}  // namespace engine
