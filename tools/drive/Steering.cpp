/*
 * Steers the dragon for a script by putting finger reports into the game's input. A Steering
 * object remembers where its thumb lies and whether the boosting one is down, so that Hold can
 * move them and Lift or the destructor can release them. Injecting runs no frame, so Steer steps
 * once after landing, and again through Settle after release.
 */
#include "drive/Steering.h"

#include <utility>

#include "drive/Driver.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"

namespace drive {
namespace {

enum Thumb : int64_t { STEERING = 100, BOOSTING };

// As parts of the screen's size, clear of the buttons at its edges.
constexpr Vec2 STEERING_PLACE(0.3f, 0.4f);
constexpr Vec2 BOOSTING_PLACE(0.7f, 0.4f);
constexpr float REACH = 0.15f;

constexpr std::pair<std::string_view, float> NAMED_HEADINGS[] = {
    {"right", 0},  {"up-right", 45},   {"up", 90},    {"up-left", 135},
    {"left", 180}, {"down-left", 225}, {"down", 270}, {"down-right", 315},
};

void PlaceBoostingThumb(bool down) {
    Input::Inject(input::Finger{BOOSTING, BOOSTING_PLACE * Screen::Size(), down});
}

// Degrees count counterclockwise from the right, so 90 is up; what is none of the names is read as
// a number.
float TakeDegrees(Arguments& arguments) {
    for (const auto& [name, degrees] : NAMED_HEADINGS) {
        if (arguments.Take(name)) return degrees;
    }
    return static_cast<float>(arguments.Number());
}

void Steer(Driver& driver, Arguments& arguments) {
    const float angle = TakeDegrees(arguments) * Math::DegToRad;
    arguments.Require("for");
    const Duration length = arguments.Length();
    const bool boost = arguments.Take("boosting");
    const bool untilKnockedOut = arguments.Take("until knocked out");
    {
        // This scope ends before Settle, so that the destructor has injected the releases by the
        // time that frame runs.
        Steering steering;
        steering.Hold(Vec2::zero, false);
        driver.Step();
        Steering::Fly(driver, length, untilKnockedOut,
                      [&] { steering.Hold({std::cos(angle), std::sin(angle)}, boost); });
    }
    Steering::Settle(driver);
}

}  // namespace

Steering::~Steering() {
    if (m_boosting) PlaceBoostingThumb(false);
    if (m_thumb) Input::Inject(input::Finger{STEERING, *m_thumb, false});
}

void Steering::Lift() {
    // Clearing the members here keeps the destructor from lifting the same thumbs again.
    if (m_thumb) Input::Inject(input::Finger{STEERING, *std::exchange(m_thumb, std::nullopt), false});
    if (std::exchange(m_boosting, false)) PlaceBoostingThumb(false);
}

void Steering::Settle(Driver& driver) {
    driver.Step();
}

void Steering::Fly(Driver& driver, Duration length, bool untilKnockedOut, const std::function<void()>& steer) {
    if (!untilKnockedOut) return driver.Run(length, steer);
    (void)driver.RunUntil(
        [&] {
            // A missing dragon ends the flight as a dead one does, and the check comes before
            // steering.
            const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
            if (!dragon || !dragon->IsAlive()) return true;
            steer();
            return false;
        },
        length);
}

void Steering::Hold(Vec2 heading, bool boost) {
    // Height scales both axes, so a tilt reaches equally far each way on a wide screen. A heading
    // of (3, 4) is cut to (0.6, 0.8), which on a screen 1000 high drags the thumb by (90, 120)
    // pixels.
    const Vec2 offset = m_thumb ? Vec2::ClampLength(heading, 1) * (REACH * Screen::Size().y) : Vec2::zero;
    m_thumb = STEERING_PLACE * Screen::Size() + offset;
    Input::Inject(input::Finger{STEERING, *m_thumb});
    if (std::exchange(m_boosting, boost) != boost) PlaceBoostingThumb(boost);
}

DRIVE_COMMAND("steer", "(left | up-right | ... | DEGREES) for LENGTH [boosting] [until knocked out]", Steer)

}  // namespace drive
